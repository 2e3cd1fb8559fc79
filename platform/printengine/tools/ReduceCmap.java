import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Build tool: copies a TrueType font with its character map cut to the one Unicode subtable that
 * PDFBox reads ("ReduceCmap IN OUT"). PDFBox parses every subtable of a font's character map when
 * it first loads the font, and DejaVu holds five, four of them large: with one, the engine's first
 * print reads and keeps a fifth of the map. Glyphs, metrics, names and every other table are
 * copied as they are, so the text a print draws, and the PDF, stay the same. A font without such
 * a subtable, or with nothing else in its map, is copied unchanged.
 */
public final class ReduceCmap {
    // The Unicode subtables (platform, encoding) in the order PDFBox looks for them.
    private static final int[][] UNICODE = {{0, 4}, {3, 10}, {0, 3}, {3, 1}, {3, 0}};

    public static void main(String[] args) throws Exception {
        byte[] font = Files.readAllBytes(Paths.get(args[0]));
        Files.write(Paths.get(args[1]), reduce(font));
    }

    static byte[] reduce(byte[] font) {
        ByteBuffer in = ByteBuffer.wrap(font);
        int tables = in.getShort(4) & 0xffff;
        int cmapEntry = -1, headEntry = -1;
        for (int i = 0; i < tables; ++i) {
            String tag = new String(font, 12 + 16 * i, 4, java.nio.charset.StandardCharsets.ISO_8859_1);
            if (tag.equals("cmap"))
                cmapEntry = 12 + 16 * i;
            else if (tag.equals("head"))
                headEntry = 12 + 16 * i;
        }
        if (cmapEntry < 0 || headEntry < 0)
            return font;
        int cmap = in.getInt(cmapEntry + 8);
        int subtables = in.getShort(cmap + 2) & 0xffff;
        int chosen = -1;
        for (int[] wanted : UNICODE) {
            for (int i = 0; i < subtables && chosen < 0; ++i) {
                int record = cmap + 4 + 8 * i;
                if ((in.getShort(record) & 0xffff) == wanted[0] && (in.getShort(record + 2) & 0xffff) == wanted[1])
                    chosen = record;
            }
        }
        if (chosen < 0 || subtables == 1)
            return font;

        // The new map: its header, the one record, then the subtable as it was.
        int subtable = cmap + in.getInt(chosen + 4);
        int format = in.getShort(subtable) & 0xffff;
        int length = format >= 8 && format != 14 ? in.getInt(subtable + 4)
                   : format == 14 ? in.getInt(subtable + 2) : in.getShort(subtable + 2) & 0xffff;
        ByteBuffer map = ByteBuffer.allocate(12 + length);
        map.putShort((short) 0).putShort((short) 1);
        map.putShort(in.getShort(chosen)).putShort(in.getShort(chosen + 2)).putInt(12);
        map.put(font, subtable, length);
        byte[] newMap = map.array();

        // The tables in the order the file had them, each on a four-byte boundary.
        Integer[] order = new Integer[tables];
        for (int i = 0; i < tables; ++i)
            order[i] = 12 + 16 * i;
        java.util.Arrays.sort(order, (a, b) -> Integer.compareUnsigned(in.getInt(a + 8), in.getInt(b + 8)));
        int directory = 12 + 16 * tables;
        int size = directory;
        for (int entry : order)
            size += pad(entry == cmapEntry ? newMap.length : in.getInt(entry + 12));
        ByteBuffer out = ByteBuffer.allocate(size);
        out.put(font, 0, directory);
        int at = directory;
        for (int entry : order) {
            byte[] data = entry == cmapEntry ? newMap : java.util.Arrays.copyOfRange(font, in.getInt(entry + 8),
                                                                                    in.getInt(entry + 8) + in.getInt(entry + 12));
            out.position(at);
            out.put(data);
            out.putInt(entry + 8, at);
            out.putInt(entry + 12, data.length);
            at += pad(data.length);
        }
        // The checksums: the map's own, then the whole font's in the head table.
        out.putInt(cmapEntry + 4, checksum(out, out.getInt(cmapEntry + 8), newMap.length));
        int head = out.getInt(headEntry + 8);
        out.putInt(head + 8, 0);
        out.putInt(head + 8, 0xB1B0AFBA - checksum(out, 0, size));
        return out.array();
    }

    private static int pad(int length) {
        return (length + 3) & ~3;
    }

    private static int checksum(ByteBuffer data, int offset, int length) {
        int sum = 0;
        for (int i = 0; i < pad(length); i += 4)
            sum += data.getInt(offset + i);
        return sum;
    }
}
