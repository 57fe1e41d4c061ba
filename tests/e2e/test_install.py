"""The installed tree, as a packager makes it with `cmake --install`: every file a desktop expects in its
place, valid for the desktop's own validators, and the man pages in step with the programs' options."""
import gzip
import os
import re
import shutil
import struct
import subprocess
import tempfile

import harness

APP_ID = "org.lecternix.Lecternix"
PREFIX = os.environ.get("LX_PREFIX", "/usr/local")
VERSION = os.environ.get("LX_VERSION", "")
TMP = tempfile.TemporaryDirectory(prefix="lx-install-")
ROOT = TMP.name + PREFIX


def share(*parts):
    return os.path.join(ROOT, "share", *parts)


def install():
    r = subprocess.run(["cmake", "--install", harness.LX_BUILD], env=dict(os.environ, DESTDIR=TMP.name),
                       capture_output=True, text=True, timeout=120)
    assert r.returncode == 0, r.stdout + r.stderr


def tool(name):
    """The validator's path, or None (with a note) where it is not installed."""
    path = shutil.which(name)
    if not path:
        print(f"note: {name} is not installed; its check is left out")
    return path


def desktop_entry():
    with open(share("applications", APP_ID + ".desktop")) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def test_layout():
    # The programs people start, nothing of the tests or benchmarks beside them.
    assert sorted(os.listdir(os.path.join(ROOT, "bin"))) == ["lecternix", "slidehost"]
    for name in ("lecternix", "slidehost"):
        assert os.path.isfile(share("man", "man1", name + ".1.gz")), name
    # Helpers find their libraries once installed too (a build-tree run path is dropped on install).
    libexec = os.path.join(ROOT, "libexec", "lecternix")
    programs = [os.path.join(ROOT, "bin", n) for n in ("lecternix", "slidehost")]
    programs += [os.path.join(libexec, n) for n in (os.listdir(libexec) if os.path.isdir(libexec) else [])]
    for path in programs:
        assert os.access(path, os.X_OK), path
        r = subprocess.run(["ldd", path], capture_output=True, text=True)
        assert r.returncode == 0 and "not found" not in r.stdout, r.stdout + r.stderr
    with open(share("doc", "lecternix", "LICENSE")) as f:
        text = f.read()
    assert "MIT License" in text and "The Lecternix authors" in text
    assert os.path.isfile(share("doc", "lecternix", "copyright"))


def test_icons_match_their_folders():
    assert desktop_entry()["Icon"] == APP_ID
    for size in (48, 128, 256):
        with open(share("icons", "hicolor", f"{size}x{size}", "apps", APP_ID + ".png"), "rb") as f:
            head = f.read(24)
        assert head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size), size
    with open(share("icons", "hicolor", "scalable", "apps", APP_ID + ".svg")) as f:
        assert f.read().lstrip().startswith("<svg")


def test_service_file_starts_the_installed_slidehost():
    with open(share("dbus-1", "services", "PowerPoint.Application.service")) as f:
        lines = f.read().split("\n")
    assert lines[0] == "[D-BUS Service]"
    assert "Name=PowerPoint.Application" in lines
    assert f"Exec={PREFIX}/bin/slidehost" in lines, lines


def test_desktop_entry_and_metainfo_validate():
    desktop, metainfo = share("applications", APP_ID + ".desktop"), share("metainfo", APP_ID + ".metainfo.xml")
    with open(metainfo) as f:
        text = f.read()
    assert f"<id>{APP_ID}</id>" in text
    assert f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>' in text
    release = re.search(r'<release version="([^"]+)"', text)
    assert release and release.group(1) == VERSION, "the newest release in the metainfo is the project's version"
    assert desktop_entry()["Exec"].split()[0] == "lecternix"
    if tool("desktop-file-validate"):
        r = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        assert r.returncode == 0 and not r.stdout.strip(), r.stdout + r.stderr
    if tool("appstreamcli"):
        # The whole tree: the metainfo, and the desktop entry and icons it points to.
        r = subprocess.run(["appstreamcli", "validate-tree", "--no-net", TMP.name], capture_output=True, text=True)
        assert r.returncode == 0, r.stdout + r.stderr


def man_page(name):
    with gzip.open(share("man", "man1", name + ".1.gz"), "rt") as f:
        return f.read()


def help_options(program):
    """The long options the program's --help lists, Qt's own --help-all left out."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    r = subprocess.run([os.path.join(ROOT, "bin", program), "--help"], env=env, capture_output=True, text=True,
                       timeout=30)
    assert r.returncode == 0, f"{program} --help: {r.returncode} {r.stderr}"
    return set(re.findall(r"--([a-z][a-z-]*)", r.stdout)) - {"help-all"}


def test_man_pages_format_and_follow_the_options():
    for program in ("lecternix", "slidehost"):
        page = man_page(program)
        assert f'"Lecternix {VERSION}"' in page, f"{program}: the man page names another version"
        documented = {o.replace("\\-", "-") for o in re.findall(r"\\-\\-([a-z][a-z\\-]*[a-z])", page)}
        if program == "lecternix" and not harness.HAS_COMMAND_LINE:
            print("note: lecternix has no command line yet; its options are not compared")
        else:
            offered = help_options(program)
            assert offered == documented, f"{program}: only in --help {offered - documented}, " \
                                          f"only in the man page {documented - offered}"
        if tool("groff"):
            r = subprocess.run(["groff", "-t", "-man", "-ww", "-z"], input=page, capture_output=True, text=True)
            assert r.returncode == 0 and not r.stderr.strip(), f"{program}: {r.stderr}"


if __name__ == "__main__":
    install()
    try:
        harness.main([test_layout, test_icons_match_their_folders, test_service_file_starts_the_installed_slidehost,
                      test_desktop_entry_and_metainfo_validate, test_man_pages_format_and_follow_the_options])
    finally:
        TMP.cleanup()
