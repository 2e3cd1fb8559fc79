package a.b;

/** An engine class that lacks the method setting the PDF resource folder. */
public class gi {
    public gi() {}

    public void a(String folder) {}
}
