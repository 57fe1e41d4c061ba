"""The Debian package as `cpack -G DEB` makes it from the build: its control fields, apt's verdict on
installing it on this machine, and the unpacked programs and files at work. Nothing is installed into
this machine's root: apt only simulates, the package is unpacked into a scratch folder, and the
service file is tried on a private bus."""
import glob
import os
import subprocess
import tempfile

import harness

APP_ID = "org.lecternix.Lecternix"
PREFIX = os.environ.get("LX_PREFIX", "/usr/local")
VERSION = os.environ.get("LX_VERSION", "")
TMP = tempfile.TemporaryDirectory(prefix="lx-deb-")
ROOT = os.path.join(TMP.name, "root")
DEB = ""


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=kw.pop("timeout", 300), **kw)


def build_package():
    global DEB
    r = run(["cpack", "-G", "DEB", "--config", os.path.join(harness.LX_BUILD, "CPackConfig.cmake"), "-B", TMP.name],
            cwd=TMP.name)
    assert r.returncode == 0, r.stdout + r.stderr
    debs = glob.glob(os.path.join(TMP.name, "lecternix_*.deb"))
    assert len(debs) == 1, debs
    DEB = debs[0]
    r = run(["dpkg-deb", "-x", DEB, ROOT])
    assert r.returncode == 0, r.stderr


def field(name):
    r = run(["dpkg-deb", "--field", DEB, name])
    assert r.returncode == 0, r.stderr
    return r.stdout.strip()


def names(relation):
    """Package names of a relation field, alternatives included."""
    return {alt.split("(")[0].strip() for part in relation.split(",") for alt in part.split("|") if alt.strip()}


def test_control_fields():
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    assert field("Package") == "lecternix"
    assert field("Version") == VERSION
    assert field("Architecture") == arch
    assert os.path.basename(DEB) == f"lecternix_{VERSION}_{arch}.deb"
    depends = names(field("Depends"))
    # From the libraries the programs link, plus the platform plugin Qt loads at run time.
    for package in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libxcb1",
                    "zlib1g", "libdeflate0", "qt6-qpa-plugins"):
        assert package in depends, f"{package} missing from Depends: {field('Depends')}"
    recommends = names(field("Recommends"))
    for package in ("fonts-wine", "xdg-utils"):
        assert package in recommends, f"{package} missing from Recommends: {field('Recommends')}"


def test_apt_would_install_it_here():
    # As root apt simulates without taking a lock; the dependencies resolve against this machine.
    r = run(["apt-get", "install", "--simulate", "--no-install-recommends", DEB])
    assert r.returncode == 0, r.stdout + r.stderr
    assert "Inst lecternix " in r.stdout, r.stdout


def test_unpacked_program_runs_and_files_are_in_place():
    root = ROOT + PREFIX
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    if harness.HAS_COMMAND_LINE:
        r = run([os.path.join(root, "bin", "lecternix"), "--version"], env=env, timeout=30)
        assert r.returncode == 0 and VERSION in r.stdout, (r.returncode, r.stdout, r.stderr)
    else:
        print("note: lecternix has no command line yet; the unpacked slidehost shows that the programs run")
    r = run([os.path.join(root, "bin", "slidehost"), "--help"], env=dict(env, QT_QPA_PLATFORM="offscreen"), timeout=30)
    assert r.returncode == 0 and "--show-monitor" in r.stdout, (r.returncode, r.stdout, r.stderr)
    for path in (f"share/applications/{APP_ID}.desktop", f"share/metainfo/{APP_ID}.metainfo.xml",
                 "share/dbus-1/services/PowerPoint.Application.service", "share/man/man1/lecternix.1.gz",
                 "share/man/man1/slidehost.1.gz", f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                 "share/doc/lecternix/copyright", "bin/slidehost"):
        assert os.path.isfile(os.path.join(root, path)), path


def test_service_file_activates_slidehost():
    # The packaged service file on a private bus, its program path moved into the scratch folder.
    with open(os.path.join(ROOT + PREFIX, "share/dbus-1/services/PowerPoint.Application.service")) as f:
        text = f.read()
    installed = f"{PREFIX}/bin/slidehost"
    assert f"Exec={installed}\n" in text, text
    services = os.path.join(TMP.name, "services")
    os.makedirs(services)
    with open(os.path.join(services, "PowerPoint.Application.service"), "w") as f:
        f.write(text.replace(installed, ROOT + installed))
    with harness.Desktop(wm=False, service_dirs=[services]) as d:
        dbus = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus"]
        r = d.run(dbus + ["org.freedesktop.DBus.StartServiceByName", "string:PowerPoint.Application", "uint32:0"])
        assert r.returncode == 0 and "uint32 1" in r.stdout, r.stdout + r.stderr
        r = d.run(dbus + ["org.freedesktop.DBus.GetConnectionUnixProcessID", "string:PowerPoint.Application"])
        assert r.returncode == 0, r.stderr
        pid = int(r.stdout.split()[-1])
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                assert f.read().split(b"\0")[0].decode() == ROOT + installed
        finally:
            os.kill(pid, 15)
            harness.wait_for(lambda: not os.path.exists(f"/proc/{pid}") or
                             open(f"/proc/{pid}/stat").read().split(")")[-1].split()[0] == "Z",
                             what="slidehost to end")


if __name__ == "__main__":
    try:
        build_package()
        harness.main([test_control_fields, test_apt_would_install_it_here,
                      test_unpacked_program_runs_and_files_are_in_place, test_service_file_activates_slidehost])
    finally:
        TMP.cleanup()
