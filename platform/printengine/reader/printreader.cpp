// The print engine's native reader: JNI functions only. The return file is read by the running
// program's own reader, found in the process by name, so the process holds one copy of the
// return-data and form libraries.

#include <jni.h>

#include <dlfcn.h>

#include <cstring>

namespace {
using DocumentFn = int (*)(const char *, int, int, char **);
using FreeFn = void (*)(char *);
}

// a.b.gr.read(byte[] path, int spouse, int formInstance, byte[][] out): the status, and in
// out[0] the document's UTF-8 text when it is 0. 90 when the program offers no reader.
extern "C" JNIEXPORT jint JNICALL Java_a_b_gr_read(JNIEnv *env, jclass, jbyteArray path, jint spouse,
                                                   jint formInstance, jobjectArray out)
{
    auto document = reinterpret_cast<DocumentFn>(dlsym(RTLD_DEFAULT, "qv_print_document"));
    auto release = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "qv_print_document_free"));
    if (!document || !release)
        return 90;
    const jsize length = env->GetArrayLength(path);
    char *cpath = new char[size_t(length) + 1];
    env->GetByteArrayRegion(path, 0, length, reinterpret_cast<jbyte *>(cpath));
    cpath[length] = 0;
    char *text = nullptr;
    const int rc = document(cpath, spouse, formInstance, &text);
    delete[] cpath;
    if (rc != 0)
        return rc;
    // Bytes, not a Java string: the engine decodes the UTF-8 itself (JNI strings are modified UTF-8).
    const jsize size = jsize(std::strlen(text));
    jbyteArray bytes = env->NewByteArray(size);
    if (bytes)
        env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte *>(text));
    release(text);
    if (!bytes || env->ExceptionCheck())
        return 91;
    env->SetObjectArrayElement(out, 0, bytes);
    return env->ExceptionCheck() ? 92 : 0;
}
