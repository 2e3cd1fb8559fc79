package a.b;

/** The native reader: the running program reads the return file for the engine. */
final class gr {
    private gr() {}

    /** The status (0 when read) and, in out[0], the document's UTF-8 text. */
    static native int read(byte[] path, int spouse, int formInstance, byte[][] out);
}
