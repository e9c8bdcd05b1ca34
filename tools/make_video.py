#!/usr/bin/env python3
"""Writes the sample game's short news video: Motion-JPEG frames drawn by ImageMagick's convert,
in an AVI file written here (the engine reads only its VideoClip record; a windowed run shows a
placeholder frame). Run it after changing the drawing; the AVI is committed.

    tools/make_video.py content/demo/Assets/Demo/Videos/News.avi
"""
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

WIDTH, HEIGHT, FPS, SECONDS = 160, 120, 10, 3


def frame(index: int, folder: Path) -> bytes:
    x = int((WIDTH + 60) * index / (FPS * SECONDS)) - 60
    out = folder / f"{index:03}.jpg"
    subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "xc:#1d3a6a",
                    "-fill", "#c03030", "-draw", f"rectangle 0,88 {WIDTH},{HEIGHT}",
                    "-fill", "#f0f0f0", "-draw", f"rectangle {x},96 {x + 60},108",
                    "-font", "DejaVu-Sans-Bold", "-pointsize", "30", "-annotate", "+28+60", "NEWS",
                    "-quality", "80", str(out)], check=True)
    return out.read_bytes()


def chunk(fourcc: bytes, data: bytes) -> bytes:
    return fourcc + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def avi(frames: list) -> bytes:
    largest = max(len(f) for f in frames)
    main = struct.pack("<10I4I", 1000000 // FPS, largest * FPS, 0, 0x10, len(frames), 0, 1, largest, WIDTH, HEIGHT,
                       0, 0, 0, 0)
    stream = struct.pack("<4s4sIHHIIIIIIII4h", b"vids", b"MJPG", 0, 0, 0, 0, 1, FPS, 0, len(frames), largest,
                         0xFFFFFFFF, 0, 0, 0, WIDTH, HEIGHT)
    bitmap = struct.pack("<IiiHH4sIiiII", 40, WIDTH, HEIGHT, 1, 24, b"MJPG", WIDTH * HEIGHT * 3, 0, 0, 0, 0)
    header = chunk(b"LIST", b"hdrl" + chunk(b"avih", main) + chunk(b"LIST", b"strl" + chunk(b"strh", stream) +
                                                                    chunk(b"strf", bitmap)))
    movie, index, offset = b"", b"", 4
    for data in frames:
        piece = chunk(b"00dc", data)
        index += struct.pack("<4sIII", b"00dc", 0x10, offset, len(data))
        movie += piece
        offset += len(piece)
    body = b"AVI " + header + chunk(b"LIST", b"movi" + movie) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main() -> None:
    target = Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        frames = [frame(i, Path(folder)) for i in range(FPS * SECONDS)]
    target.write_bytes(avi(frames))
    print(f"Wrote {len(frames)} frames ({target.stat().st_size} bytes) to {target}")


if __name__ == "__main__":
    main()
