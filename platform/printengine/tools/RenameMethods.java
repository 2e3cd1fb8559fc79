import java.nio.file.Files;
import java.nio.file.Paths;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassVisitor;
import org.objectweb.asm.ClassWriter;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;

/** Build tool: renames the methods "x_NAME" of a compiled class to NAME, in place. */
public final class RenameMethods {
    public static void main(String[] args) throws Exception {
        for (String file : args) {
            ClassReader reader = new ClassReader(Files.readAllBytes(Paths.get(file)));
            ClassWriter writer = new ClassWriter(0);
            reader.accept(new ClassVisitor(Opcodes.ASM9, writer) {
                @Override
                public MethodVisitor visitMethod(int access, String name, String desc, String sig, String[] ex) {
                    return super.visitMethod(access, name.startsWith("x_") ? name.substring(2) : name, desc, sig, ex);
                }
            }, 0);
            Files.write(Paths.get(file), writer.toByteArray());
        }
    }
}
