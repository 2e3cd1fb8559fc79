package a.b;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Base64;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;

import com.google.zxing.BarcodeFormat;
import com.google.zxing.EncodeHintType;
import com.google.zxing.WriterException;
import com.google.zxing.common.BitMatrix;
import com.google.zxing.pdf417.PDF417Writer;
import com.google.zxing.pdf417.encoder.Dimensions;

import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.PDPageContentStream;
import org.apache.pdfbox.pdmodel.common.PDRectangle;
import org.apache.pdfbox.pdmodel.font.PDFont;
import org.apache.pdfbox.pdmodel.font.PDType0Font;

/**
 * The print engine: draws the printable return of one member of a saved return file. Methods
 * whose names begin with "x_" are renamed by the build (their names are Java keywords).
 *
 * Main-call statuses: 0 ready; 5166 the XML resource folder is missing (nothing is taken from
 * it, so printing goes on); 5167 the PDF resource folder lacks the font, the system's copy is
 * used. 1 the return file cannot be read; 2 no native reader. Finishing call: 0 written, else
 * the reader's or the writer's failure.
 */
public class gi {
    static {
        System.setProperty("java.awt.headless", "true");
    }

    public static final int BIT_LETTER = 4;
    public static final int BIT_INVOICE = 8;
    public static final int BIT_FULL_SIN = 16;
    static final String FONT_FILE = "DejaVuSans.ttf";
    static final String SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    private String pdfFolder = "";
    private String xmlFolder = "";
    private String outFolder = "";
    private int flags;
    private int mode;
    private boolean header = true;
    private String filePath;
    private File fontFile;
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
        if (!fontFile.isFile()) {
            fontFile = new File(SYSTEM_FONT);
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
        Doc doc = Doc.parse(new String(out[0], StandardCharsets.UTF_8));
        Path target = new File(outFolder, fileName(spouse, formInstance)).toPath().toAbsolutePath();
        Path temp = null;
        try {
            temp = Files.createTempFile(target.getParent(), ".print", ".tmp");
            try (PDDocument pdf = new PDDocument()) {
                PDFont font = PDType0Font.load(pdf, fontFile);
                new Layout(pdf, font, doc, header, (flags & BIT_FULL_SIN) != 0).draw(
                        mode == 1, formInstance != 0, (flags & BIT_LETTER) != 0, (flags & BIT_INVOICE) != 0);
                pdf.save(temp.toFile());
            }
            Files.move(temp, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            temp = null;
        } catch (IOException | WriterException | RuntimeException e) {
            return 3;
        } finally {
            if (temp != null) {
                try { Files.deleteIfExists(temp); } catch (IOException ignored) { }
            }
        }
        result = target.toString();
        return 0;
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

    /** The reader's document: the member, then forms and slips with their lines. */
    static final class Doc {
        String name = "", sin = "", year = "2020";
        String resultLabel, resultAmount;
        final List<String> preparer = new ArrayList<>();
        final List<byte[]> barcodes = new ArrayList<>();
        final List<Section> sections = new ArrayList<>();

        static Doc parse(String text) {
            Doc d = new Doc();
            Section current = null;
            for (String line : text.split("\n")) {
                String[] f = line.split("\t", -1);
                switch (f[0]) {
                case "NAME": d.name = f[1]; break;
                case "SIN": d.sin = f[1]; break;
                case "YEAR": d.year = f[1]; break;
                case "FORM":
                case "SLIP":
                    current = new Section(f[0].equals("SLIP"), f[2], f.length > 3 ? f[3] : f[2]);
                    d.sections.add(current);
                    break;
                case "LINE":
                    if (current != null) current.lines.add(new String[] {f[1], f[2], f[3]});
                    break;
                case "BOX":
                    if (current != null) current.lines.add(new String[] {"", f[1], f[2]});
                    break;
                case "RESULT": d.resultLabel = f[1]; d.resultAmount = f[2]; break;
                case "PREPARER": d.preparer.add(f[1]); break;
                case "BARCODE": d.barcodes.add(Base64.getDecoder().decode(f[1])); break;
                default: break;
                }
            }
            return d;
        }
    }

    static final class Section {
        final boolean slip;
        final String title, shortName;
        final List<String[]> lines = new ArrayList<>();

        Section(boolean slip, String title, String shortName) {
            this.slip = slip;
            this.title = title;
            this.shortName = shortName;
        }
    }

    /** Pages of text, a header on each. */
    static final class Layout {
        private static final float MARGIN = 50, SIZE = 10, LEADING = 14, LINE_COLUMN = 48;
        // A symbol's module: 1.5 points wide; each row of the matrix (a quarter of a symbol row).
        private static final float MODULE = 1.5f, MODULE_HEIGHT = 1.5f;
        // Twelve data columns, and never more rows than keep the symbol wider than tall.
        private static final int BARCODE_COLUMNS = 12, BARCODE_ROWS = 68;
        private final PDDocument pdf;
        private final PDFont font;
        private final Doc doc;
        private final boolean header, fullSin;
        private PDPageContentStream page;
        private String pageTitle = "";
        private float y;

        Layout(PDDocument pdf, PDFont font, Doc doc, boolean header, boolean fullSin) {
            this.pdf = pdf;
            this.font = font;
            this.doc = doc;
            this.header = header;
            this.fullSin = fullSin;
        }

        String sin() {
            String digits = doc.sin.replaceAll("[^0-9]", "");
            if (fullSin || digits.length() < 3)
                return doc.sin;
            return "*** *** " + digits.substring(digits.length() - 3);
        }

        void draw(boolean condensed, boolean single, boolean letter, boolean invoice)
                throws IOException, WriterException {
            if (condensed) {
                newPage("Condensed return");
                for (Section s : doc.sections) {
                    if (s.slip || !s.shortName.equals("T1"))
                        continue;
                    for (String[] l : s.lines)
                        if (!l[0].isEmpty())
                            text(l[0] + "  " + l[2]);
                }
                close();
                for (int i = 0; i < doc.barcodes.size(); ++i)
                    barcodePage(doc.barcodes.get(i), i + 1, doc.barcodes.size());
                return;
            }
            if (letter && !single) {
                newPage("Client letter");
                preparerBlock();
                text("Dear " + doc.name + ",");
                text("");
                text("Your " + doc.year + " income tax return has been prepared.");
                if (doc.resultLabel != null)
                    text(doc.resultLabel + ": $" + doc.resultAmount);
                if (!doc.preparer.isEmpty()) {
                    text("");
                    text("Yours truly,");
                    text(doc.preparer.get(0));
                }
                close();
            }
            for (Section s : doc.sections) {
                newPage(s.title);
                text(s.title);
                text("");
                for (String[] l : s.lines)
                    row(l[0], l[1], l[2]);
                close();
            }
            if (!single) {
                newPage("Summary");
                text("Summary of the " + doc.year + " return");
                if (doc.resultLabel != null)
                    text(doc.resultLabel + ": $" + doc.resultAmount);
                close();
            }
            if (invoice && !single) {
                newPage("Invoice");
                preparerBlock();
                text("Invoice");
                text("Preparation of the " + doc.year + " income tax return for " + doc.name);
                close();
            }
        }

        /** The preparer's details, one a line, and a blank line after them. */
        private void preparerBlock() throws IOException {
            for (String line : doc.preparer)
                text(line);
            if (!doc.preparer.isEmpty())
                text("");
        }

        /** One barcode block as a PDF417 symbol on a page of its own, drawn as filled modules. */
        private void barcodePage(byte[] block, int number, int count) throws IOException, WriterException {
            Map<EncodeHintType, Object> hints = new EnumMap<>(EncodeHintType.class);
            hints.put(EncodeHintType.MARGIN, 0);
            hints.put(EncodeHintType.PDF417_DIMENSIONS, new Dimensions(BARCODE_COLUMNS, BARCODE_COLUMNS, 3, BARCODE_ROWS));
            // The block's bytes one to one as characters: ZXing's default text encoding is Latin-1.
            String contents = new String(block, StandardCharsets.ISO_8859_1);
            BitMatrix m = new PDF417Writer().encode(contents, BarcodeFormat.PDF_417, 0, 0, hints);
            newPage("Barcode " + number + " of " + count);
            float top = y;
            for (int row = 0; row < m.getHeight(); ++row) {
                int col = 0;
                while (col < m.getWidth()) {
                    if (!m.get(col, row)) {
                        ++col;
                        continue;
                    }
                    int start = col;
                    while (col < m.getWidth() && m.get(col, row))
                        ++col;
                    page.addRect(MARGIN + start * MODULE, top - (row + 1) * MODULE_HEIGHT,
                                 (col - start) * MODULE, MODULE_HEIGHT);
                }
            }
            page.fill();
            close();
        }

        private void newPage(String title) throws IOException {
            close();
            pageTitle = title;
            startPage();
        }

        private void startPage() throws IOException {
            PDPage p = new PDPage(PDRectangle.LETTER);
            pdf.addPage(p);
            page = new PDPageContentStream(pdf, p);
            y = p.getMediaBox().getHeight() - MARGIN;
            if (header) {
                show(MARGIN, fit(doc.name + "    SIN " + sin() + "    " + doc.year + "    " + pageTitle,
                                 PDRectangle.LETTER.getWidth() - 2 * MARGIN));
                y -= 2 * LEADING;
            }
        }

        /** A form's line: its number, its label, and its amount right-aligned at the margin. */
        private void row(String line, String label, String amount) throws IOException {
            float right = PDRectangle.LETTER.getWidth() - MARGIN;
            float amountWidth = width(amount);
            float labelLeft = MARGIN + LINE_COLUMN;
            ensureRoom();
            show(MARGIN, line);
            show(labelLeft, fit(label, right - amountWidth - 12 - labelLeft));
            show(right - amountWidth, amount);
            y -= LEADING;
        }

        /** The text, cut short with "..." when it is wider than the room given. */
        private String fit(String text, float room) throws IOException {
            if (width(text) <= room)
                return text;
            String cut = text;
            while (!cut.isEmpty() && width(cut + "...") > room)
                cut = cut.substring(0, cut.length() - 1);
            return cut.trim() + "...";
        }

        private float width(String text) throws IOException {
            return font.getStringWidth(text) / 1000 * SIZE;
        }

        private void show(float x, String s) throws IOException {
            if (s.isEmpty())
                return;
            page.beginText();
            page.setFont(font, SIZE);
            page.newLineAtOffset(x, y);
            page.showText(s);
            page.endText();
        }

        private void text(String s) throws IOException {
            ensureRoom();
            show(MARGIN, s);
            y -= LEADING;
        }

        /** A page of its own for what follows when this one is full, with the same header. */
        private void ensureRoom() throws IOException {
            if (y >= MARGIN)
                return;
            close();
            startPage();
        }

        private void close() throws IOException {
            if (page != null)
                page.close();
            page = null;
        }
    }
}
