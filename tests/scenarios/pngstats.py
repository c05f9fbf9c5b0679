"""Reads a PNG (8-bit RGB or RGBA, no interlace) with the standard library only and answers
questions about its pixels for the window scenarios."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and color in (2, 6), "unsupported PNG"
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


class Picture:
    def __init__(self, path):
        self.width, self.height, self.channels, self.rows = read_png(path)

    def pixel(self, x, y):
        """Pixel at (x, y), y measured from the top."""
        i = x * self.channels
        r = self.rows[y]
        return r[i], r[i + 1], r[i + 2]

    def region(self, x0, y0, x1, y1, step=2):
        for y in range(max(0, y0), min(self.height, y1), step):
            for x in range(max(0, x0), min(self.width, x1), step):
                yield self.pixel(x, y)

    def mean(self, x0, y0, x1, y1):
        n, s = 0, [0, 0, 0]
        for p in self.region(x0, y0, x1, y1):
            n += 1
            for k in range(3):
                s[k] += p[k]
        return tuple(v / max(n, 1) for v in s)

    def distinct_colours(self, step=4):
        return len(set(self.region(0, 0, self.width, self.height, step)))

    def bright_fraction(self, threshold=200, step=2):
        n = hits = 0
        for p in self.region(0, 0, self.width, self.height, step):
            n += 1
            hits += max(p) >= threshold
        return hits / max(n, 1)


if __name__ == "__main__":
    pic = Picture(sys.argv[1])
    print(pic.width, pic.height, pic.distinct_colours(), pic.bright_fraction())
