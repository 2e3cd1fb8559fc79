// A stand-in virtual-machine library that lacks one JNI entry point (FAKEJVM_LACKS: 3 the default
// arguments, 4 the created machines, 5 the creation) and every one after it.
extern "C" {
#if FAKEJVM_LACKS > 3
__attribute__((visibility("default"))) int JNI_GetDefaultJavaVMInitArgs(void *) { return 0; }
#endif
#if FAKEJVM_LACKS > 4
__attribute__((visibility("default"))) int JNI_GetCreatedJavaVMs(void **, int, int *) { return 0; }
#endif
__attribute__((visibility("default"))) int fakejvm_marker() { return FAKEJVM_LACKS; }
}
