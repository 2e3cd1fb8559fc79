package a.b;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import com.google.zxing.BarcodeFormat;
import com.google.zxing.EncodeHintType;
import com.google.zxing.WriterException;
import com.google.zxing.common.BitMatrix;
import com.google.zxing.pdf417.PDF417Writer;
import com.google.zxing.pdf417.encoder.Dimensions;

import org.apache.fontbox.ttf.CmapLookup;
import org.apache.fontbox.ttf.TrueTypeFont;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.PDPageContentStream;
import org.apache.pdfbox.pdmodel.common.PDRectangle;
import org.apache.pdfbox.pdmodel.font.PDFont;

/**
 * The pages of one print: each form and slip from a page of its own (title and form number, its
 * parts, lines and boxes), the letter, the summary and the invoice; a running header when the
 * installation asks for it, and on every page a footer with the client's name and "Page n of m".
 */
final class Layout {
    private static final PDRectangle PAGE = PDRectangle.LETTER;
    private static final float LEFT = 50, RIGHT = PAGE.getWidth() - 50;
    private static final float TOP = PAGE.getHeight() - 48, BOTTOM = 62, FOOTER = 40;
    private static final float BODY = 9.5f, SMALL = 7.5f, HEADING = 10, TITLE = 16, SUBTITLE = 11.5f;
    private static final float NUMBER_WIDTH = 58, VALUE_WIDTH = 100, LABEL_SHARE = 0.58f;
    // A symbol's module: 1.5 points wide; each row of the matrix (a quarter of a symbol row).
    private static final float MODULE = 1.5f, MODULE_HEIGHT = 1.5f;
    // Twelve data columns, and never more rows than keep the symbol wider than tall.
    private static final int BARCODE_COLUMNS = 12, BARCODE_ROWS = 68;
    private static final Pattern SIN = Pattern.compile("\\d{3}[ -]?\\d{3}[ -]?\\d{3}");
    private static final Pattern NOT_DIGIT = Pattern.compile("[^0-9]"), SPACES = Pattern.compile("\\s+");

    private final PDDocument pdf;
    private final PDFont regular, bold;
    private final Doc doc;
    private final boolean header, fullSin;
    private final List<String> pageNumbers = new ArrayList<>();
    private PDPageContentStream page;
    private String running = "";
    private float y;
    private boolean blank;

    Layout(PDDocument pdf, PDFont regular, PDFont bold, Doc doc, boolean header, boolean fullSin) {
        this.pdf = pdf;
        this.regular = regular;
        this.bold = bold;
        this.doc = doc;
        this.header = header;
        this.fullSin = fullSin;
    }

    /** A SIN as the options ask: whole, or covered but for its last three digits. */
    String sin(String value) {
        if (fullSin)
            return value;
        Matcher m = SIN.matcher(value);
        StringBuffer out = new StringBuffer();
        boolean any = false;
        while (m.find()) {
            String digits = NOT_DIGIT.matcher(m.group()).replaceAll("");
            m.appendReplacement(out, "*** *** " + digits.substring(6));
            any = true;
        }
        m.appendTail(out);
        if (any)
            return out.toString();
        String digits = NOT_DIGIT.matcher(value).replaceAll("");
        return digits.length() < 3 ? value : "*** *** " + digits.substring(digits.length() - 3);
    }

    void draw(boolean condensed, boolean single, boolean letter, boolean invoice) throws IOException, WriterException {
        if (condensed) {
            drawCondensed();
        } else {
            if (letter && !single)
                drawLetter();
            for (Doc.Section s : doc.sections)
                drawSection(s);
            if (!single)
                drawSummary();
            if (invoice && !single)
                drawInvoice();
        }
        close();
        drawFooters();
    }

    // ---- the documents ----

    private void drawCondensed() throws IOException, WriterException {
        newPage("Condensed return");
        title("Condensed return", doc.year + " income tax and benefit return");
        for (Doc.Section s : doc.sections) {
            if (s.slip || !s.number.equals("T1"))
                continue;
            for (Doc.Item i : s.items)
                if (i.kind.equals("ROW") && !i.a.isEmpty())
                    row(i.a, "", i.c);
        }
        for (int i = 0; i < doc.barcodes.size(); ++i)
            barcodePage(doc.barcodes.get(i), i + 1, doc.barcodes.size());
    }

    private void drawSection(Doc.Section s) throws IOException {
        newPage(s.number);
        title(s.number, s.title);
        for (Doc.Item i : s.items) {
            switch (i.kind) {
            case "HEAD": heading(i.a); break;
            case "ROW":
                // A line worked into the line after it is read there; the condensed return lists it.
                if (!i.d.equals("i"))
                    row(i.a, i.b, i.c, i.d);
                break;
            case "TEXT": labelled(i.a, i.b); break;
            case "SINTEXT": labelled(i.a, sin(i.b)); break;
            case "PARA": paragraph(i.a, BODY); break;
            case "SIGN": signature(i.a); break;
            case "TABLE": table(i); break;
            default: break;
            }
        }
    }

    private void drawLetter() throws IOException {
        newPage("Client letter");
        letterhead();
        paragraph(doc.date, BODY);
        gap(6);
        lines(clientLines());
        gap(10);
        paragraph("Client letter", HEADING, bold);
        if (doc.estate != null) {
            // The final return of a person who died: written to the estate's legal representative.
            paragraph("Dear " + (doc.estate.isEmpty() ? "legal representative" : doc.estate) + ",", BODY);
            paragraph("The final " + doc.year + " income tax and benefit return of the late " + doc.name + " has been "
                    + "prepared. The enclosed copy shows each form and slip of the return; please review it and keep it "
                    + "with the estate's records. The main figures of the return are:", BODY);
        } else {
            paragraph("Dear " + doc.name + ",", BODY);
            paragraph("Your " + doc.year + " income tax and benefit return has been prepared. The enclosed copy shows "
                    + "each form and slip of the return; please review it and keep it with your records. The main "
                    + "figures of the return are:", BODY);
        }
        gap(4);
        for (Doc.Item i : doc.summary)
            row(i.a, i.b, i.c);
        if (doc.resultLabel != null) {
            row("", doc.resultLabel, doc.resultAmount);
            gap(4);
            paragraph(doc.resultLabel + ": $" + doc.resultAmount, HEADING, bold);
            if (doc.resultLabel.startsWith("Balance"))
                paragraph("The balance owing is due by "
                        + (doc.due != null && !doc.due.isEmpty() ? doc.due : "April 30, " + (year() + 1))
                        + ". Interest is charged on any amount not paid by that date.", BODY);
            else
                paragraph("The Canada Revenue Agency sends the refund after it has assessed the return.", BODY);
        }
        gap(10);
        paragraph("Yours truly,", BODY);
        gap(18);
        String name = doc.preparer.getOrDefault("name", "");
        paragraph(name.isEmpty() ? "(the preparer's name is not set in the preferences)" : name, BODY);
    }

    private void drawSummary() throws IOException {
        newPage("Summary");
        title("Summary", "Summary of the " + doc.year + " return");
        for (Doc.Item i : doc.summary)
            row(i.a, i.b, i.c);
        if (doc.resultLabel != null) {
            gap(4);
            paragraph(doc.resultLabel + ": $" + doc.resultAmount, HEADING, bold);
        }
    }

    private void drawInvoice() throws IOException {
        newPage("Invoice");
        letterhead();
        title("Invoice", null);
        labelled("Date", doc.date);
        List<String> client = clientLines();
        for (int i = 0; i < client.size(); ++i)
            labelled(i == 0 ? "Bill to" : "", client.get(i));
        gap(8);
        heading("Services");
        row("", "Preparation of the " + doc.year + " income tax and benefit return of " + doc.name, "not set");
        row("", "Total due", "not set");
        gap(6);
        paragraph("No preparation fee is shown: the preferences hold no fee for the preparation of a return. "
                + "Enter the amount by hand.", BODY);
    }

    private int year() {
        try {
            return Integer.parseInt(doc.year.trim());
        } catch (NumberFormatException e) {
            return 2020;
        }
    }

    /** To whom the letter and the invoice go: the client, or the estate of a client who died. */
    private List<String> clientLines() {
        List<String> lines = new ArrayList<>();
        lines.add(doc.estate != null ? "The estate of the late " + doc.name : doc.name);
        lines.addAll(doc.client);
        return lines;
    }

    /** The preparer's details at the top of the letter and the invoice; what is not set says so. */
    private void letterhead() throws IOException {
        String[][] details = {{"name", "business name"}, {"address", "address"}, {"place", "city, province and postal code"},
                              {"phone", "telephone number"}};
        List<String> missing = new ArrayList<>();
        boolean first = true;
        for (String[] d : details) {
            String value = doc.preparer.getOrDefault(d[0], "");
            if (value.isEmpty()) {
                missing.add(d[1]);
                continue;
            }
            if (first)
                paragraph(value, SUBTITLE, bold);
            else
                paragraph(d[0].equals("phone") ? "Telephone " + value : value, BODY);
            first = false;
        }
        if (!missing.isEmpty())
            paragraph("Not set in the preferences: the preparer's " + String.join(", ", missing) + ".", BODY);
        rule(0.8f);
        gap(10);
    }

    // ---- elements ----

    private void title(String number, String text) throws IOException {
        float lead = TITLE * 1.2f;
        List<String> lines = text == null ? new ArrayList<>() : wrap(text, regular, SUBTITLE, RIGHT - LEFT);
        room(lead + lines.size() * SUBTITLE * 1.3f + 12);
        show(bold, TITLE, LEFT, y - TITLE, number);
        y -= lead + 4;
        for (String l : lines) {
            show(regular, SUBTITLE, LEFT, y - SUBTITLE, l);
            y -= SUBTITLE * 1.3f;
        }
        y -= 4;
        rule(1.2f);
        y -= 8;
    }

    private void heading(String text) throws IOException {
        List<String> lines = wrap(text, bold, HEADING, RIGHT - LEFT - 8);
        float h = lines.size() * HEADING * 1.3f + 6;
        // Kept with the first line that follows it.
        room(h + BODY * 2.6f);
        y -= 4;
        page.setNonStrokingColor(0.88f);
        page.addRect(LEFT, y - h, RIGHT - LEFT, h);
        page.fill();
        page.setNonStrokingColor(0f);
        float line = y - 3;
        for (String l : lines) {
            show(bold, HEADING, LEFT + 4, line - HEADING, l);
            line -= HEADING * 1.3f;
        }
        y -= h + 4;
    }

    private void row(String number, String label, String value) throws IOException {
        row(number, label, value, "");
    }

    /**
     * A line of a form or a box of a slip: number, label (wrapped) and value at the right margin;
     * the sign of a line that counts towards a total stands before the value's column, and a
     * total is drawn bold.
     */
    private void row(String number, String label, String value, String sign) throws IOException {
        PDFont valueFont = sign.equals("=") ? bold : regular;
        float valueWidth = Math.max(VALUE_WIDTH, width(valueFont, BODY, value) + 6);
        float labelLeft = LEFT + NUMBER_WIDTH;
        float signWidth = sign.isEmpty() ? 0 : 14;
        List<String> lines = wrap(label, regular, BODY, RIGHT - valueWidth - 10 - signWidth - labelLeft);
        float lead = BODY * 1.3f;
        float h = Math.max(1, lines.size()) * lead + 3;
        room(h);
        float base = y - BODY;
        show(bold, BODY, LEFT, base, number);
        for (String l : lines) {
            show(regular, BODY, labelLeft, base, l);
            base -= lead;
        }
        // The value beside the last line of its label, as a form's amount column reads.
        float valueBase = y - BODY - (Math.max(1, lines.size()) - 1) * lead;
        show(valueFont, BODY, RIGHT - width(valueFont, BODY, value), valueBase, value);
        if (!sign.isEmpty())
            show(regular, BODY, RIGHT - valueWidth - 4 - width(regular, BODY, sign), valueBase, sign);
        y -= h;
        hairline();
    }

    /**
     * A repeating part of a form: its headers, then a line a row, each cell wrapped in its column.
     * Figures keep their width and stand at the right of their column; the texts share the rest.
     * A table that runs over a page repeats its headers.
     */
    private void table(Doc.Item t) throws IOException {
        int n = t.headers.length;
        if (n == 0)
            return;
        final float pad = 8;
        // Each column's narrowest width (its longest word or figure: nothing is ever cut inside a
        // word) and its natural width (every header and cell on one line). The room left over
        // the narrowest widths goes to the columns in the share they need to stand on one line;
        // room beyond that goes to the text columns.
        float[] least = new float[n], natural = new float[n];
        for (int c = 0; c < n; ++c) {
            least[c] = longestWord(t.headers[c], bold, SMALL);
            natural[c] = width(bold, SMALL, t.headers[c]);
            for (String[] r : t.rows) {
                String v = cell(t, r, c);
                least[c] = Math.max(least[c], kind(t, c) == 'T' ? longestWord(v, regular, BODY) : width(regular, BODY, v));
                natural[c] = Math.max(natural[c], width(regular, BODY, v));
            }
            least[c] += pad;
            natural[c] += pad;
        }
        float room = RIGHT - LEFT, sumLeast = 0, sumNatural = 0, texts = 0;
        for (int c = 0; c < n; ++c) {
            sumLeast += least[c];
            sumNatural += natural[c];
            if (kind(t, c) == 'T')
                texts += natural[c];
        }
        float[] w = new float[n];
        for (int c = 0; c < n; ++c) {
            if (sumLeast >= room)
                w[c] = least[c] * room / sumLeast;
            else if (sumNatural > room)
                w[c] = least[c] + (natural[c] - least[c]) * (room - sumLeast) / (sumNatural - sumLeast);
            else if (texts > 0)
                w[c] = natural[c] + (kind(t, c) == 'T' ? (room - sumNatural) * natural[c] / texts : 0);
            else
                w[c] = natural[c] * room / sumNatural;
        }
        List<List<String>> heads = new ArrayList<>();
        for (int c = 0; c < n; ++c)
            heads.add(wrap(t.headers[c], bold, SMALL, w[c] - pad));
        tableRow(t, heads, w, bold, SMALL);
        for (String[] r : t.rows) {
            List<List<String>> cells = new ArrayList<>();
            for (int c = 0; c < n; ++c)
                cells.add(wrap(cell(t, r, c), regular, BODY, w[c] - pad));
            int pages = pdf.getNumberOfPages();
            room(height(cells, BODY));
            if (pdf.getNumberOfPages() != pages)
                tableRow(t, heads, w, bold, SMALL);
            tableRow(t, cells, w, regular, BODY);
        }
        y -= 4;
    }

    private static char kind(Doc.Item t, int column) {
        return column < t.a.length() ? t.a.charAt(column) : 'T';
    }

    private String cell(Doc.Item t, String[] row, int column) {
        String v = column < row.length ? row[column] : "";
        return kind(t, column) == 'S' && !v.isEmpty() ? sin(v) : v;
    }

    private static float height(List<List<String>> cells, float size) {
        int lines = 1;
        for (List<String> l : cells)
            lines = Math.max(lines, l.size());
        return lines * size * 1.3f + 3;
    }

    private void tableRow(Doc.Item t, List<List<String>> cells, float[] w, PDFont font, float size) throws IOException {
        float h = height(cells, size);
        room(h);
        float x = LEFT;
        for (int c = 0; c < cells.size(); ++c) {
            float base = y - size;
            for (String l : cells.get(c)) {
                float at = kind(t, c) == 'F' ? x + w[c] - 8 - width(font, size, l) : x;
                show(font, size, at, base, l);
                base -= size * 1.3f;
            }
            x += w[c];
        }
        y -= h;
        hairline();
    }

    /**
     * A label and its value side by side, each wrapped in its column; the value starts beside the
     * label's last line, as the answer follows a question on the form.
     */
    private void labelled(String label, String value) throws IOException {
        float split = LEFT + (RIGHT - LEFT) * LABEL_SHARE;
        List<String> left = wrap(label, regular, BODY, split - LEFT - 10);
        List<String> right = wrap(value, bold, BODY, RIGHT - split);
        int first = Math.max(left.size() - 1, 0);
        int n = Math.max(Math.max(left.size(), first + right.size()), 1);
        float lead = BODY * 1.3f;
        room(n * lead + 3);
        float base = y - BODY;
        for (int i = 0; i < n; ++i) {
            if (i < left.size())
                show(regular, BODY, LEFT, base, left.get(i));
            if (i >= first && i - first < right.size())
                show(bold, BODY, split, base, right.get(i - first));
            base -= lead;
        }
        y -= n * lead + 3;
    }

    private void paragraph(String text, float size) throws IOException {
        paragraph(text, size, regular);
    }

    private void paragraph(String text, float size, PDFont font) throws IOException {
        float lead = size * 1.35f;
        for (String l : wrap(text, font, size, RIGHT - LEFT)) {
            room(lead);
            show(font, size, LEFT, y - size, l);
            y -= lead;
        }
        y -= 4;
    }

    private void lines(List<String> texts) throws IOException {
        for (String t : texts) {
            room(BODY * 1.35f);
            show(regular, BODY, LEFT, y - BODY, t);
            y -= BODY * 1.35f;
        }
    }

    /** A line to sign on and, beside it, a line for the date, each named below. */
    private void signature(String label) throws IOException {
        float h = 40;
        room(h);
        float line = y - 24;
        float dateLeft = LEFT + (RIGHT - LEFT) * 0.62f;
        page.setLineWidth(0.8f);
        page.moveTo(LEFT, line);
        page.lineTo(dateLeft - 24, line);
        page.moveTo(dateLeft, line);
        page.lineTo(RIGHT, line);
        page.stroke();
        show(regular, SMALL, LEFT, line - SMALL - 3, label);
        show(regular, SMALL, dateLeft, line - SMALL - 3, "Date (YYYY-MM-DD)");
        y -= h;
    }

    private void gap(float points) {
        y -= points;
    }

    private void rule(float width) throws IOException {
        page.setLineWidth(width);
        page.moveTo(LEFT, y);
        page.lineTo(RIGHT, y);
        page.stroke();
    }

    private void hairline() throws IOException {
        page.setStrokingColor(0.8f);
        page.setLineWidth(0.3f);
        page.moveTo(LEFT, y + 1);
        page.lineTo(RIGHT, y + 1);
        page.stroke();
        page.setStrokingColor(0f);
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
                page.addRect(LEFT + start * MODULE, top - (row + 1) * MODULE_HEIGHT, (col - start) * MODULE, MODULE_HEIGHT);
            }
        }
        page.fill();
    }

    // ---- pages ----

    private void newPage(String runningTitle) throws IOException {
        close();
        running = runningTitle;
        startPage();
    }

    private void startPage() throws IOException {
        PDPage p = new PDPage(PAGE);
        pdf.addPage(p);
        page = new PDPageContentStream(pdf, p);
        y = TOP;
        if (header) {
            String left = doc.name + "    SIN " + sin(doc.sin) + "    " + doc.year;
            show(regular, SMALL, LEFT, y - SMALL, fit(left, regular, SMALL, (RIGHT - LEFT) * 0.7f));
            show(regular, SMALL, RIGHT - width(regular, SMALL, running), y - SMALL, running);
            y -= SMALL + 4;
            page.setLineWidth(0.4f);
            page.moveTo(LEFT, y);
            page.lineTo(RIGHT, y);
            page.stroke();
            y -= 10;
        }
        blank = true;
    }

    /** A page of its own for what follows when less than the height is left on this one. */
    private void room(float height) throws IOException {
        if (y - height >= BOTTOM || blank) {
            blank = false;
            return;
        }
        close();
        startPage();
        blank = false;
    }

    private void close() throws IOException {
        if (page != null)
            page.close();
        page = null;
    }

    /** The footer of every page, once the number of pages is known. */
    private void drawFooters() throws IOException {
        int count = pdf.getNumberOfPages();
        String left = doc.name.isEmpty() ? doc.year + " income tax and benefit return"
                                         : doc.name + " \u2013 " + doc.year + " income tax and benefit return";
        for (int i = 0; i < count; ++i) {
            PDPage p = pdf.getPage(i);
            try (PDPageContentStream s = new PDPageContentStream(pdf, p, PDPageContentStream.AppendMode.APPEND, true, true)) {
                page = s;
                String number = "Page " + (i + 1) + " of " + count;
                page.setLineWidth(0.4f);
                page.moveTo(LEFT, FOOTER + 12);
                page.lineTo(RIGHT, FOOTER + 12);
                page.stroke();
                show(regular, SMALL, LEFT, FOOTER, fit(left, regular, SMALL, (RIGHT - LEFT) * 0.75f));
                show(regular, SMALL, RIGHT - width(regular, SMALL, number), FOOTER, number);
            }
        }
        page = null;
    }

    // ---- text ----

    /** The text in lines no wider than the room; a word wider than the room is cut. */
    static List<String> wrap(String text, PDFont font, float size, float room) throws IOException {
        List<String> lines = new ArrayList<>();
        StringBuilder line = new StringBuilder();
        for (String word : SPACES.split(text.trim())) {
            if (word.isEmpty())
                continue;
            String candidate = line.length() == 0 ? word : line + " " + word;
            if (width(font, size, candidate) <= room) {
                line.setLength(0);
                line.append(candidate);
                continue;
            }
            if (line.length() > 0)
                lines.add(line.toString());
            line.setLength(0);
            while (width(font, size, word) > room && word.length() > 1) {
                int cut = word.length() - 1;
                while (cut > 1 && width(font, size, word.substring(0, cut)) > room)
                    --cut;
                lines.add(word.substring(0, cut));
                word = word.substring(cut);
            }
            line.append(word);
        }
        if (line.length() > 0)
            lines.add(line.toString());
        return lines;
    }

    /** The width of the text's widest word. */
    private static float longestWord(String text, PDFont font, float size) throws IOException {
        float most = 0;
        for (String word : SPACES.split(text.trim()))
            most = Math.max(most, width(font, size, word));
        return most;
    }

    /** The text, cut short with "..." when it is wider than the room (a header's line). */
    private static String fit(String text, PDFont font, float size, float room) throws IOException {
        if (width(font, size, text) <= room)
            return text;
        String cut = text;
        while (!cut.isEmpty() && width(font, size, cut + "...") > room)
            cut = cut.substring(0, cut.length() - 1);
        return cut.trim() + "...";
    }

    /**
     * The text with every character the fonts cannot draw (a script they do not cover, a control
     * character) shown as "?", so that one such letter in a name never stops the print.
     */
    static String printable(String text, TrueTypeFont... fonts) throws IOException {
        List<CmapLookup> maps = new ArrayList<>();
        for (TrueTypeFont f : fonts)
            maps.add(f.getUnicodeCmapLookup());
        StringBuilder out = null;
        for (int i = 0; i < text.length(); ) {
            int c = text.codePointAt(i);
            int next = i + Character.charCount(c);
            boolean drawn = c == '\t' || c == '\n';
            if (!drawn) {
                drawn = true;
                for (CmapLookup m : maps)
                    drawn &= m.getGlyphId(c) > 0;
            }
            if (!drawn && out == null)
                out = new StringBuilder(text.substring(0, i));
            if (out != null) {
                if (drawn)
                    out.appendCodePoint(c);
                else
                    out.append('?');
            }
            i = next;
        }
        return out == null ? text : out.toString();
    }

    static float width(PDFont font, float size, String text) throws IOException {
        return font.getStringWidth(text) / 1000 * size;
    }

    private void show(PDFont font, float size, float x, float baseline, String s) throws IOException {
        if (s == null || s.isEmpty())
            return;
        page.beginText();
        page.setFont(font, size);
        page.newLineAtOffset(x, baseline);
        page.showText(s);
        page.endText();
    }
}
