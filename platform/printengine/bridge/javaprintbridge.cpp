#include "javaprintbridge.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QVector>
#include <QLibrary>

#include <cstdio>

#include <malloc.h>

namespace {

using GetDefaultArgsFn = jint (*)(void *);
using GetCreatedVmsFn = jint (*)(JavaVM **, jsize, jsize *);
using CreateVmFn = jint (*)(JavaVM **, void **, void *);

const char kEngineClass[] = "a/b/gi";
// The free heap the allocator keeps at the top of an arena before it hands memory back.
const int kTrimThreshold = 32 * 1024 * 1024;

// True (and the exception cleared) when the last JNI call left a Java exception pending.
bool failed(JNIEnv *env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

jmethodID method(JNIEnv *env, jclass cls, const char *name, const char *signature)
{
    jmethodID id = env->GetMethodID(cls, name, signature);
    if (failed(env))
        return nullptr;
    return id;
}

jbyteArray bytes(JNIEnv *env, const QByteArray &data)
{
    jbyteArray array = env->NewByteArray(jsize(data.size()));
    if (!array || failed(env))
        return nullptr;
    env->SetByteArrayRegion(array, 0, jsize(data.size()), reinterpret_cast<const jbyte *>(data.constData()));
    if (failed(env))
        return nullptr;
    return array;
}

jstring string(JNIEnv *env, const CString &text)
{
    jstring s = env->NewStringUTF(text.toUtf8().constData());
    if (!s || failed(env))
        return nullptr;
    return s;
}

} // namespace

JavaPrintBridge &JavaPrintBridge::instance()
{
    static JavaPrintBridge bridge;
    return bridge;
}

JavaPrintBridge::~JavaPrintBridge()
{
    // The virtual machine's threads outlive us: its library stays mapped until the process ends.
}

QString JavaPrintBridge::programFolder() const
{
    return m_environment.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                 : m_environment.programFolder;
}

int JavaPrintBridge::locateJvm(QString &path)
{
    path = QStringLiteral("%1/../jre/lib/server/libjvm.so").arg(programFolder());
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return -21;
    return 0;
}

int JavaPrintBridge::init()
{
    if (initialised)
        return 0;
    pdfFolder = m_environment.pdfFolder;
    xmlFolder = m_environment.xmlFolder;
    classPath = m_environment.classPath;

    if (!vm) {
        QString path;
        const int located = locateJvm(path);
        if (located != 0)
            return located;
        // No virtual machine exists yet, so nothing runs from an earlier library object. Deleting
        // a QLibrary never unloads the library, which stays mapped for the process.
        delete jvmLibrary;
        jvmLibrary = new QLibrary(path);
    }
    const int code = createVm();
    if (code == 0)
        initialised = true;
    return code;
}

int JavaPrintBridge::createVm()
{
    if (!vm) {
        auto getDefaultArgs = reinterpret_cast<GetDefaultArgsFn>(jvmLibrary->resolve("JNI_GetDefaultJavaVMInitArgs"));
        if (!getDefaultArgs) {
            std::fputs("JVM library did not contain JNI_GetDefaultJavaVMInitArgs entry point.\n", stderr);
            return -3;
        }
        auto getCreatedVms = reinterpret_cast<GetCreatedVmsFn>(jvmLibrary->resolve("JNI_GetCreatedJavaVMs"));
        if (!getCreatedVms) {
            std::fputs("JVM library did not contain JNI_GetCreatedJavaVMs entry point.\n", stderr);
            return -4;
        }
        auto createJavaVm = reinterpret_cast<CreateVmFn>(jvmLibrary->resolve("JNI_CreateJavaVM"));
        if (!createJavaVm) {
            std::fputs("JVM library did not contain JNI_CreateJavaVM entry point.\n", stderr);
            return -5;
        }

        // A process can create one virtual machine only: use the one that exists.
        JavaVM *existing = nullptr;
        jsize count = 0;
        if (getCreatedVms(&existing, 1, &count) == JNI_OK && count > 0 && existing) {
            void *e = nullptr;
            if (existing->GetEnv(&e, JNI_VERSION_1_2) != JNI_OK)
                return -10;
            vm = existing;
            env = static_cast<JNIEnv *>(e);
        } else {
            vmArgs = JavaVMInitArgs{};
            vmArgs.version = JNI_VERSION_1_2;
            if (getDefaultArgs(&vmArgs) != 0)
                return -7;

            // The engine runs one small job at a time: the serial collector starts without the
            // threads and regions of the default one, and no performance counters are kept. Its
            // code is compiled by the quick compiler alone: a print is short, and the optimising
            // compiler would spend more time, beside the program's own work, than it ever saves. The
            // classes of a print come from the archive the build records beside the program,
            // loaded and verified already; a runtime or class path it does not fit leaves it
            // unused, and the machine starts without it. The machine's own warnings go to
            // standard error, never into the program's output; an archive left unused is not one.
            // It lives as long as the window: its heap, class space and compiled code are held
            // to what a print needs (by default it would size them for the whole machine), and
            // one compiler thread does the quick compiler's work. The heap and the compiled code
            // take transparent huge pages where the system gives them on request: the first print
            // touches some twenty megabytes of fresh heap, and a page fault for each 4 kB of it
            // cost more than the collections themselves (about 5 MB more stays resident). Where
            // the system has none, the machine says so on standard error and goes on.
            QList<QByteArray> texts{"-Djava.class.path=" + classPath.toUtf8(), "-XX:+UseSerialGC",
                                    "-XX:-UsePerfData", "-XX:TieredStopAtLevel=1", "-XX:CICompilerCount=1",
                                    "-Xms16m", "-Xmx96m", "-XX:MaxMetaspaceSize=64m",
                                    "-XX:ReservedCodeCacheSize=16m", "-XX:+UseTransparentHugePages", "-Xss512k",
                                    "-Xshare:auto", "-XX:+DisplayVMOutputToStderr", "-Xlog:disable",
                                    "-Xlog:all=warning:stderr", "-Xlog:cds*=off:stderr"};
            const QString archive = programFolder() + QStringLiteral("/kq.jsa");
            if (QFileInfo(archive).isFile())
                texts << "-XX:SharedArchiveFile=" + QFile::encodeName(archive);
            // Each compressed stream of a PDF takes and frees some 260 kB of the C heap (the
            // compressor's buffers); with the allocator's default threshold every free handed
            // the top of that heap back to the system, every hand-back interrupted the other
            // processors to flush their address translations and the next stream faulted its
            // pages in again: under load later prints took several times longer. Freed memory
            // up to the threshold now stays for the next stream (a few megabytes stay resident).
            // The setting holds for the whole process from the first print on.
            mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
            QVector<JavaVMOption> options(texts.size());
            for (int i = 0; i < texts.size(); ++i) {
                options[i].optionString = texts[i].data();
                options[i].extraInfo = nullptr;
            }
            vmArgs.version = JNI_VERSION_1_2;
            vmArgs.nOptions = jint(options.size());
            vmArgs.options = options.data();
            vmArgs.ignoreUnrecognized = JNI_FALSE;
            JavaVM *created = nullptr;
            void *e = nullptr;
            const jint rc = createJavaVm(&created, &e, &vmArgs);
            vmArgs.options = nullptr;
            vmArgs.nOptions = 0;
            if (rc != 0 || !created)
                return -10;
            vm = created;
            env = static_cast<JNIEnv *>(e);
        }
    }
    return checkEngineClass();
}

int JavaPrintBridge::checkEngineClass()
{
    if (env->PushLocalFrame(16) != 0) {
        failed(env);
        return -101;
    }
    int code = 0;
    jclass cls = env->FindClass(kEngineClass);
    if (!cls || failed(env))
        code = -101;
    else if (!method(env, cls, "<init>", "()V"))
        code = -102;
    else if (!method(env, cls, "if", "(Ljava/lang/String;)V"))
        code = -103;
    else if (!method(env, cls, "a", "(Ljava/lang/String;)V"))
        code = -104;
    else if (!method(env, cls, "a", "([B)V"))
        code = -105;
    else if (!method(env, cls, "if", "([B)I"))
        code = -106;
    else if (!method(env, cls, "a", "(II)I"))
        code = -107;
    env->PopLocalFrame(nullptr);
    return code;
}

int JavaPrintBridge::printReturn(const QString &returnFilePath, bool memberFlag, int printMode, int formInstance,
                                 int printFlags, const QString &outputFolder, CString &result)
{
    if (!initialised || !env)
        return -101;
    // One local frame per job, so the GUI thread never accumulates local references.
    if (env->PushLocalFrame(32) != 0) {
        failed(env);
        return -108;
    }
    const int code = runJob(returnFilePath, memberFlag, printMode, formInstance, printFlags, outputFolder, result);
    env->PopLocalFrame(nullptr);
    return code;
}

int JavaPrintBridge::runJob(const QString &returnFilePath, bool memberFlag, int printMode, int formInstance,
                            int printFlags, const QString &outputFolder, CString &result)
{
    jclass cls = env->FindClass(kEngineClass);
    if (!cls || failed(env))
        return -101;
    jmethodID ctor = method(env, cls, "<init>", "()V");
    if (!ctor)
        return -102;
    jmethodID setPdfFolder = method(env, cls, "if", "(Ljava/lang/String;)V");
    if (!setPdfFolder)
        return -103;
    jmethodID setXmlFolder = method(env, cls, "a", "(Ljava/lang/String;)V");
    if (!setXmlFolder)
        return -104;
    jmethodID setOutputFolder = method(env, cls, "a", "([B)V");
    if (!setOutputFolder)
        return -105;
    jmethodID resultText = method(env, cls, "a", "()Ljava/lang/String;"); // optional
    jmethodID setFlags = method(env, cls, "if", "(I)V");
    if (!setFlags)
        return -112;
    jmethodID mainCall = method(env, cls, "if", "([B)I");
    if (!mainCall)
        return -106;
    jmethodID finish = method(env, cls, "a", "(II)I");
    if (!finish)
        return -107;

    jobject engine = env->NewObject(cls, ctor);
    if (!engine || failed(env))
        return -108;
    jmethodID begin = method(env, cls, "if", "()V");
    if (!begin)
        return -124;

    jstring pdf = string(env, pdfFolder);
    if (!pdf)
        return -109;
    env->CallVoidMethod(engine, setPdfFolder, pdf);
    if (failed(env))
        return -109;
    jstring xml = string(env, xmlFolder);
    if (!xml)
        return -111;
    env->CallVoidMethod(engine, setXmlFolder, xml);
    if (failed(env))
        return -111;

    const QString folder = outputFolder.isEmpty() ? m_environment.retPdfPath : outputFolder;
    jbyteArray folderBytes = bytes(env, folder.toUtf8());
    if (!folderBytes)
        return -111;
    env->CallVoidMethod(engine, setOutputFolder, folderBytes);
    if (failed(env))
        return -111;

    env->CallVoidMethod(engine, setFlags, jint(printFlags));
    if (failed(env))
        return -112;
    env->CallVoidMethod(engine, begin);
    if (failed(env))
        return -124;

    // The engine's steps without arguments, looked up when they run; each answers its own code.
    auto runStep = [&](const char *name, int code) {
        jmethodID id = method(env, cls, name, "()V");
        if (!id)
            return code;
        env->CallVoidMethod(engine, id);
        return failed(env) ? code : 0;
    };
    if (const int code = runStep("int", -120))
        return code;
    if (!m_environment.printHeader) {
        if (const int code = runStep("new", -121))
            return code;
    }
    if (const int code = runStep("for", -122))
        return code;

    if (printMode != 0) {
        jmethodID setMode = method(env, cls, "a", "(I)V");
        if (!setMode)
            return -123;
        env->CallVoidMethod(engine, setMode, jint(printMode));
        if (failed(env))
            return -123;
    }

    jbyteArray fileBytes = bytes(env, returnFilePath.toUtf8());
    if (!fileBytes)
        return -130;
    const jint status = env->CallIntMethod(engine, mainCall, fileBytes);
    if (failed(env))
        return -116;
    if (status != 0 && status != 5166 && status != 5167)
        return -116;

    const jint finished = env->CallIntMethod(engine, finish, jint(memberFlag ? 1 : 0), jint(formInstance));
    if (failed(env) || finished != 0)
        return -117;

    if (resultText) {
        auto text = static_cast<jstring>(env->CallObjectMethod(engine, resultText));
        if (failed(env))
            return 0;
        if (text) {
            const char *chars = env->GetStringUTFChars(text, nullptr);
            if (chars) {
                result = CString(chars);
                env->ReleaseStringUTFChars(text, chars);
            } else {
                failed(env);
            }
        }
    }
    return 0;
}

void JavaPrintBridge::shutdown()
{
    // The virtual machine cannot be created again in this process, and unloading its library
    // while its threads run crashes: shutting down only forgets the job state.
    if (vm && threadAttached)
        vm->DetachCurrentThread();
    threadAttached = false;
    initialised = false;
}

void JavaPrintBridge::clear()
{
    threadAttached = false;
    initialised = false;
}
