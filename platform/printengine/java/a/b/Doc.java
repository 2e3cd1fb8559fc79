package a.b;

import java.util.ArrayList;
import java.util.Base64;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The reader's document (see the program's printdocument.h): the member, the preparer's details,
 * then each form and slip with its records, the key figures and the barcode blocks.
 */
final class Doc {
    String name = "", sin = "", year = "2020", date = "";
    String resultLabel, resultAmount;
    /** The balance's due date when it is not April 30 of the next year; null otherwise. */
    String due;
    /**
     * The return of a person who died: the estate's legal representative ("" when not named);
     * null for a living person.
     */
    String estate;
    final List<String> client = new ArrayList<>();
    /** The preparer's details by key (name, address, place, phone, efile); empty when not set. */
    final Map<String, String> preparer = new LinkedHashMap<>();
    final List<Item> summary = new ArrayList<>();
    final List<byte[]> barcodes = new ArrayList<>();
    final List<Section> sections = new ArrayList<>();

    /**
     * One record of a section: its kind (HEAD, ROW, TEXT, SINTEXT, PARA, SIGN, TABLE) and fields.
     * A TABLE holds its column kinds in a, its headers and its rows of cells.
     */
    static final class Item {
        final String kind, a, b, c;
        /**
         * A ROW's sign: how the line counts on a form worked line by line ("+", "\u2013", "="), or
         * "i" for a line that the next line's label names (printed only in the condensed return).
         */
        String d = "";
        final List<String[]> rows = new ArrayList<>();
        String[] headers = new String[0];

        Item(String kind, String a, String b, String c) {
            this.kind = kind;
            this.a = a;
            this.b = b;
            this.c = c;
        }
    }

    static final class Section {
        final boolean slip;
        final String title, number;
        final List<Item> items = new ArrayList<>();

        Section(boolean slip, String title, String number) {
            this.slip = slip;
            this.title = title;
            this.number = number;
        }
    }

    private static String field(String[] f, int i) {
        return i < f.length ? f[i] : "";
    }

    static Doc parse(String text) {
        Doc d = new Doc();
        Section current = null;
        for (String line : text.split("\n")) {
            String[] f = line.split("\t", -1);
            switch (f[0]) {
            case "NAME": d.name = field(f, 1); break;
            case "SIN": d.sin = field(f, 1); break;
            case "YEAR": d.year = field(f, 1); break;
            case "DATE": d.date = field(f, 1); break;
            case "CLIENT": d.client.add(field(f, 1)); break;
            case "ESTATE": d.estate = field(f, 1); break;
            case "PREPARER": d.preparer.put(field(f, 1), field(f, 2)); break;
            case "FORM":
            case "SLIP":
                current = new Section(f[0].equals("SLIP"), field(f, 2), field(f, 3).isEmpty() ? field(f, 2) : field(f, 3));
                d.sections.add(current);
                break;
            case "HEAD":
            case "ROW":
            case "TEXT":
            case "SINTEXT":
            case "PARA":
            case "SIGN":
                if (current != null) {
                    Item item = new Item(f[0], field(f, 1), field(f, 2), field(f, 3));
                    item.d = field(f, 4);
                    current.items.add(item);
                }
                break;
            case "COLS":
                if (current != null && f.length > 2) {
                    Item table = new Item("TABLE", f[1], "", "");
                    table.headers = java.util.Arrays.copyOfRange(f, 2, f.length);
                    current.items.add(table);
                }
                break;
            case "CELLS":
                if (current != null && !current.items.isEmpty()) {
                    Item table = current.items.get(current.items.size() - 1);
                    if (table.kind.equals("TABLE")) {
                        String[] cells = new String[table.headers.length];
                        for (int i = 0; i < cells.length; ++i)
                            cells[i] = field(f, i + 1);
                        table.rows.add(cells);
                    }
                }
                break;
            case "SUMMARY": d.summary.add(new Item("ROW", field(f, 1), field(f, 2), field(f, 3))); break;
            case "RESULT": d.resultLabel = field(f, 1); d.resultAmount = field(f, 2); break;
            case "DUE": d.due = field(f, 1); break;
            case "BARCODE": d.barcodes.add(Base64.getDecoder().decode(field(f, 1))); break;
            default: break;
            }
        }
        return d;
    }
}
