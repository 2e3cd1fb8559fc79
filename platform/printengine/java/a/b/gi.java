package a.b;

import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.HashMap;
import java.util.Map;

import com.google.zxing.WriterException;

import org.apache.fontbox.ttf.TTFParser;
import org.apache.fontbox.ttf.TrueTypeFont;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDDocumentInformation;
import org.apache.pdfbox.pdmodel.font.PDType0Font;
import org.apache.pdfbox.util.Version;

/**
 * The print engine: draws the printable return of one member of a saved return file. Methods
 * whose names begin with "x_" are renamed by the build (their names are Java keywords).
 *
 * Main-call statuses: 0 ready; 5166 the XML resource folder is missing (nothing is taken from
 * it, so printing goes on); 5167 the PDF resource folder lacks the fonts, the system's copies are
 * used. 1 the return file cannot be read; 2 no native reader. Finishing call: 0 written, else
 * the reader's or the writer's failure.
 */
public class gi {
    private static final Thread WARM_UP;

    static {
        System.setProperty("java.awt.headless", "true");
        // PDFBox logs through commons-logging, which otherwise searches the class path for a
        // logging system at its first use: name the one it finds there, the runtime's own.
        setUnlessSet("org.apache.commons.logging.LogFactory", "org.apache.commons.logging.impl.LogFactoryImpl");
        setUnlessSet("org.apache.commons.logging.Log", "org.apache.commons.logging.impl.Jdk14Logger");
        // The class is first used when the program starts the print environment, before it asks
        // to save the return: the classes of the first print load meanwhile. (The threads run
        // classes of their own, not lambdas: a lambda's first call builds code at run time.)
        WARM_UP = new Thread(new WarmUp(), "print engine warm-up");
        WARM_UP.setDaemon(true);
        WARM_UP.start();
    }

    private static void setUnlessSet(String key, String value) {
        if (System.getProperty(key) == null)
            System.setProperty(key, value);
    }

    public static final int BIT_LETTER = 4;
    public static final int BIT_INVOICE = 8;
    public static final int BIT_FULL_SIN = 16;
    static final String FONT_FILE = "DejaVuSans.ttf";
    static final String BOLD_FONT_FILE = "DejaVuSans-Bold.ttf";
    static final String SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu";
    /** The engine's name in the PDF's producer entry. */
    static final String ENGINE = "Quorvane print engine";

    private String pdfFolder = "";
    private String xmlFolder = "";
    private String outFolder = "";
    private int flags;
    private int mode;
    private boolean header = true;
    private String filePath;
    private File fontFile, boldFontFile;
    private String result;

    public gi() {}

    public void x_if(String folder) { pdfFolder = folder == null ? "" : folder; }
    public void a(String folder) { xmlFolder = folder == null ? "" : folder; }
    public void a(byte[] folder) { outFolder = new String(folder, StandardCharsets.UTF_8); }
    public void x_if(int printFlags) { flags = printFlags; }
    public void x_if() { result = null; }
    public void x_int() {}
    public void x_new() { header = false; }
    public void x_for() {}
    public void a(int printMode) { mode = printMode; }
    public String a() { return result; }

    public int x_if(byte[] path) {
        filePath = new String(path, StandardCharsets.UTF_8);
        if (!new File(filePath).isFile())
            return 1;
        if (!loadReader())
            return 2;
        int status = 0;
        fontFile = new File(pdfFolder, FONT_FILE);
        boldFontFile = new File(pdfFolder, BOLD_FONT_FILE);
        if (!fontFile.isFile() || !boldFontFile.isFile()) {
            fontFile = new File(SYSTEM_FONTS, FONT_FILE);
            boldFontFile = new File(SYSTEM_FONTS, BOLD_FONT_FILE);
            status = 5167;
        }
        if (!xmlFolder.isEmpty() && !new File(xmlFolder).isDirectory())
            status = 5166;
        return status;
    }

    public int a(int spouse, int formInstance) {
        if (filePath == null)
            return 1;
        byte[][] out = new byte[1][];
        int rc = gr.read(filePath.getBytes(StandardCharsets.UTF_8), spouse, formInstance, out);
        if (rc != 0)
            return rc;
        // The fonts are the warm-up's too: never used by two threads at once.
        awaitWarmUp();
        Path target = new File(outFolder, fileName(spouse, formInstance)).toPath().toAbsolutePath();
        try {
            TrueTypeFont regular = font(fontFile), bold = font(boldFontFile);
            Doc doc = Doc.parse(Layout.printable(new String(out[0], StandardCharsets.UTF_8), regular, bold));
            try (PDDocument pdf = new PDDocument()) {
                describe(pdf, doc);
                new Layout(pdf, PDType0Font.load(pdf, regular, true), PDType0Font.load(pdf, bold, true),
                           doc, header, (flags & BIT_FULL_SIN) != 0)
                        .draw(mode == 1, formInstance != 0, (flags & BIT_LETTER) != 0, (flags & BIT_INVOICE) != 0);
                save(pdf, target);
            }
        } catch (IOException | WriterException | RuntimeException e) {
            return 3;
        }
        result = target.toString();
        return 0;
    }

    /** Writes the PDF beside the target, then moves it there at once: never a half-written target. */
    static void save(PDDocument pdf, Path target) throws IOException {
        Path temp = Files.createTempFile(target.getParent(), ".print", ".tmp");
        try {
            pdf.save(temp.toFile());
            Files.move(temp, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            temp = null;
        } finally {
            if (temp != null) {
                try { Files.deleteIfExists(temp); } catch (IOException ignored) { }
            }
        }
    }

    /** The PDF's title (the client and the tax year) and producer (this engine and its PDFBox). */
    static void describe(PDDocument pdf, Doc doc) {
        PDDocumentInformation info = pdf.getDocumentInformation();
        String who = doc.name.isEmpty() ? "" : doc.name + " \u2013 ";
        info.setTitle(who + doc.year + " income tax and benefit return");
        String version = Version.getVersion();
        info.setProducer(ENGINE + " (Apache PDFBox " + (version == null ? "2" : version) + ")");
    }

    // Fonts parsed once for the process (their tables as they are needed): each job embeds the
    // subset it uses. Jobs run one at a time, on the program's thread, after the warm-up; during
    // the warm-up each font is read by one thread only.
    private static final Map<String, TrueTypeFont> FONTS = new HashMap<>();

    static TrueTypeFont font(File file) throws IOException {
        String key = file.getCanonicalPath();
        synchronized (FONTS) {
            TrueTypeFont ttf = FONTS.get(key);
            if (ttf != null)
                return ttf;
        }
        // Parsed outside the lock: the warm-up reads the two fonts at once.
        TrueTypeFont parsed = new TTFParser(false, true).parse(file);
        synchronized (FONTS) {
            TrueTypeFont ttf = FONTS.putIfAbsent(key, parsed);
            return ttf != null ? ttf : parsed;
        }
    }

    // Set when a job waits for the warm-up: the job itself then lays out the first document.
    private static volatile boolean jobWaiting;

    static void awaitWarmUp() {
        jobWaiting = true;
        join();
    }

    private static void join() {
        try {
            WARM_UP.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /**
     * Parses the installation's fonts (the "pdf" folder beside the program's, else the system's)
     * and, unless a job already waits, lays out and writes a small document nowhere, so that the
     * first job finds them parsed and the classes it needs loaded. Whatever fails here, the job
     * meets again and reports.
     */
    static void warmUp() {
        try {
            // Each font's tables are read by a thread of its own, then one small document uses both.
            File[] files = installedFonts();
            Thread boldFont = new Thread(new FontPreparation(files[1]), "print engine warm-up (bold)");
            boldFont.start();
            prepareFont(files[0]);
            boldFont.join();
            if (!jobWaiting)
                rehearse(Doc.parse(SMALL_DOCUMENT), false, null);
        } catch (Exception e) {
            // Nothing to do: the job itself reports what fails.
        }
    }

    /** A document with a record of every kind a print draws. */
    private static final String SMALL_DOCUMENT = "NAME\tA B\nSIN\t000000000\nFORM\t1\tForm\tF\nHEAD\tPart\n"
            + "ROW\t1\tLine\t1,000.00\nTEXT\tName\tA B\nSINTEXT\tSIN\t000000000\nPARA\tText.\nSIGN\tSignature\n"
            + "COLS\tTFS\tName\tAmount\tSIN\nCELLS\tA\t1.00\t000000000\n"
            + "RESULT\tRefund\t1.00\nPREPARER\tname\tP\n";

    private static final class WarmUp implements Runnable {
        @Override
        public void run() { warmUp(); }
    }

    private static final class FontPreparation implements Runnable {
        private final File file;

        FontPreparation(File file) { this.file = file; }

        @Override
        public void run() { prepareFont(file); }
    }

    /** The regular and the bold font of the installation ("pdf" beside the program), else the system's. */
    private static File[] installedFonts() throws Exception {
        File folder = new File(gi.class.getProtectionDomain().getCodeSource().getLocation().toURI())
                .getParentFile().getParentFile();
        File regular = new File(new File(folder, "pdf"), FONT_FILE), bold = new File(new File(folder, "pdf"), BOLD_FONT_FILE);
        if (!regular.isFile() || !bold.isFile()) {
            regular = new File(SYSTEM_FONTS, FONT_FILE);
            bold = new File(SYSTEM_FONTS, BOLD_FONT_FILE);
        }
        return new File[] {regular, bold};
    }

    /** Parses a font and reads the tables that embedding it and measuring text need. */
    private static void prepareFont(File file) {
        try (PDDocument pdf = new PDDocument()) {
            PDType0Font.load(pdf, font(file), true).getStringWidth("Page 1 of 2 \u2013 1,234.56");
        } catch (Exception e) {
            // The job meets it again and reports.
        }
    }

    /**
     * Lays out the document with the installation's fonts and writes it as a job does to the
     * target, or nowhere when there is none.
     */
    private static void rehearse(Doc doc, boolean condensed, Path target) throws Exception {
        File[] files = installedFonts();
        try (PDDocument pdf = new PDDocument()) {
            describe(pdf, doc);
            new Layout(pdf, PDType0Font.load(pdf, font(files[0]), true), PDType0Font.load(pdf, font(files[1]), true), doc,
                       true, false).draw(condensed, false, !condensed, !condensed);
            if (target == null)
                pdf.save(OutputStream.nullOutputStream());
            else
                save(pdf, target);
        }
    }

    /**
     * Run by the build, with the virtual machine asked to record the classes it loads in an
     * archive: the prints a preparer makes first (a client copy of forms and slips with the
     * letter and the invoice, a condensed return with its barcode), each read and written as a
     * job reads and writes, so that the program's first print finds its classes loaded and
     * verified.
     */
    public static void main(String[] args) throws Exception {
        join(); // not waiting as a job: the warm-up lays out its client copy
        File[] files = installedFonts();
        TrueTypeFont regular = font(files[0]), bold = font(files[1]);
        String barcode = java.util.Base64.getEncoder().encodeToString("T1 block".getBytes(StandardCharsets.ISO_8859_1));
        String client = "NAME\tA\u00e9 B\nSIN\t000000000\nYEAR\t2020\nDATE\tJanuary 4, 2021\nCLIENT\t1 Main Street\n"
                + "PREPARER\tname\tP\nPREPARER\tphone\t\nFORM\t100\tT1 General \u2013 Return\tT1\nHEAD\tStep 1\n"
                + "TEXT\tName\tA B\nSINTEXT\tSIN\t000 000 000\nROW\t10100\tEmployment income\t1,000.00\t+\n"
                + "ROW\t15000\tTotal income\t1,000.00\t=\nPARA\tText.\nSIGN\tSignature\n"
                + "COLS\tTFS\tName\tAmount\tSIN\nCELLS\tA\t1.00\t000000000\nSLIP\t1\tStatement of remuneration\tT4\n"
                + "ROW\t14\tEmployment income\t1,000.00\nSUMMARY\t15000\tTotal income\t1,000.00\n"
                + "RESULT\tRefund\t1.00\nBARCODE\t" + barcode + "\n";
        Path folder = Files.createTempDirectory("kq");
        Path target = folder.resolve("rehearsal.pdf");
        try {
            Doc doc = Doc.parse(Layout.printable(client, regular, bold));
            rehearse(doc, false, target);
            rehearse(doc, true, target);
        } finally {
            Files.deleteIfExists(target);
            Files.deleteIfExists(folder);
        }
    }

    String fileName(int spouse, int formInstance) {
        String base = new File(filePath).getName();
        int dot = base.lastIndexOf('.');
        if (dot > 0)
            base = base.substring(0, dot);
        StringBuilder name = new StringBuilder(base);
        if (spouse != 0)
            name.append("_spouse");
        if (formInstance != 0)
            name.append("_form").append(formInstance);
        if (mode == 1)
            name.append("_condensed");
        return name.append(".pdf").toString();
    }

    private static boolean readerLoaded;

    private static synchronized boolean loadReader() {
        if (readerLoaded)
            return true;
        try {
            File jar = new File(gi.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            System.load(new File(jar.getParentFile(), "libqvprintreader.so").getAbsolutePath());
            readerLoaded = true;
        } catch (Exception | UnsatisfiedLinkError e) {
            return false;
        }
        return true;
    }
}
