"""slidehost opening files that lie: a small .pptx whose slides all name one huge part, a FIFO named
.pptx and a name that is not UTF-8. Each is opened or refused promptly, and the file after them
opens."""
import os
import shutil
import signal
import subprocess
import zipfile

import harness

SAMPLES = os.path.join(harness.LX_SOURCE, "samples")
P = ('xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main" '
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def rels(items):
    return ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + "".join(f'<Relationship Id="{i}" Type="{R}{t}" Target="{g}"/>' for i, t, g in items)
            + "</Relationships>")


def amplifying_pptx(path, slides=100, part_mib=15):
    """About 20 KB on disk: `slides` slides that all name one slide part of `part_mib` MiB."""
    ids = "".join(f'<p:sldId id="{255 + i}" r:id="rId{i}"/>' for i in range(1, slides + 1))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("_rels/.rels", rels([("rId1", "officeDocument", "ppt/presentation.xml")]))
        z.writestr("ppt/presentation.xml", f"<p:presentation {P}><p:sldIdLst>{ids}</p:sldIdLst></p:presentation>")
        z.writestr("ppt/_rels/presentation.xml.rels",
                   rels([(f"rId{i}", "slide", "slides/slide1.xml") for i in range(1, slides + 1)]))
        z.writestr("ppt/slides/slide1.xml",
                   f"<p:sld {P}><p:cSld/><!--" + " " * (part_mib << 20) + "--></p:sld>")


def frames(scr):
    """Titles of slidehost's frame windows."""
    return [t for c, t, _ in scr.top_windows() if c == "PPTFrameClass"]


def test_lying_files_are_opened_or_refused_promptly():
    with harness.Desktop(monitors=1) as desk:
        tmp = desk.tmp.name
        amplified = os.path.join(tmp, "amplified.pptx")
        amplifying_pptx(amplified)
        assert os.path.getsize(amplified) < 100_000
        fifo = os.path.join(tmp, "pipe.pptx")
        os.mkfifo(fifo)
        odd = os.path.join(tmp.encode(), b"Vortrag-\xff\xfe.pptx")
        shutil.copyfile(os.path.join(SAMPLES, "speaker-5-slides-builds.pptx"), odd)
        last = os.path.join(SAMPLES, "speaker-3-slides.pptx")
        p = desk.slidehost(fifo, amplified, odd, last, stderr=subprocess.PIPE)
        with harness.Screen(desk) as scr:
            # Before the fix the FIFO blocked for ever and the amplified file took about 28 s.
            harness.wait_for(lambda: any("speaker-3-slides.pptx" in t for t in frames(scr)), timeout=15,
                             what="the file after the lying ones")
            titles = frames(scr)
            assert any("amplified.pptx" in t for t in titles), titles
            assert any("Vortrag-" in t for t in titles), titles
        desk.stop(p, signal.SIGTERM)
        err = p.stderr.read().decode("utf-8", "replace")
        assert "pipe.pptx\" cannot be opened: it is not a regular file" in err, err


if __name__ == "__main__":
    harness.main([test_lying_files_are_opened_or_refused_promptly])
