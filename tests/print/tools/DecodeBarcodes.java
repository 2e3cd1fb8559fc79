import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.Base64;

import javax.imageio.ImageIO;

import com.google.zxing.BinaryBitmap;
import com.google.zxing.RGBLuminanceSource;
import com.google.zxing.Result;
import com.google.zxing.common.HybridBinarizer;
import com.google.zxing.pdf417.PDF417Reader;

/** Decodes the PDF417 symbol of each image named and prints its bytes in Base64, one a line. */
public final class DecodeBarcodes {
    public static void main(String[] args) throws Exception {
        for (String name : args) {
            BufferedImage image = ImageIO.read(new File(name));
            int w = image.getWidth(), h = image.getHeight();
            int[] pixels = image.getRGB(0, 0, w, h, null, 0, w);
            BinaryBitmap bitmap = new BinaryBitmap(new HybridBinarizer(new RGBLuminanceSource(w, h, pixels)));
            Result result = new PDF417Reader().decode(bitmap);
            byte[] bytes = result.getText().getBytes(StandardCharsets.ISO_8859_1);
            System.out.println(Base64.getEncoder().encodeToString(bytes));
        }
    }
}
