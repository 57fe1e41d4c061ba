"""LibreOffice for end-to-end tests: an office of the test's own profile, started as a presenter starts
it (no options but the profile), reached by the test itself over a pipe of its own with python3-uno,
and every office process of that profile ended at the end."""
import os
import signal
import subprocess
import time

import harness

SOFFICE = "/usr/lib/libreoffice/program/soffice"


class Office:
    def __init__(self, d):
        self.d = d
        self.profile_url = "file://" + os.path.join(d.tmp.name, "office-profile")
        self.arg = "-env:UserInstallation=" + self.profile_url
        self.pipe = "lx-e2e-%d-%d" % (os.getpid(), int(time.monotonic() * 1000))
        self.ctx = self.desktop = None

    def start(self, *files):
        """Impress with `files`, without any option but the profile."""
        self.d.spawn([SOFFICE, self.arg, "--impress"] + list(files))

    def pids(self):
        """Office processes (soffice.bin and its starter) of this profile."""
        out = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    argv = f.read().split(b"\0")
            except OSError:
                continue
            if argv and argv[0].endswith((b"soffice.bin", b"oosplash")) and self.arg.encode() in argv:
                out.append(int(pid))
        return out

    def connect(self, timeout=120):
        """Hands the office a pipe of the test's own and connects to it."""
        import uno
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe
        tries = [0]

        def attempt():
            if tries[0] % 50 == 0 and self.pids():
                subprocess.run([SOFFICE, self.arg, "--accept=pipe,name=%s;urp;" % self.pipe],
                               env=self.d.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            tries[0] += 1
            return resolver.resolve(url)

        self.ctx = harness.wait_for(attempt, timeout=timeout, interval=0.1, what="the office on the test's pipe")
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)
        return self

    def documents(self):
        out = []
        e = self.desktop.Components.createEnumeration()
        while e.hasMoreElements():
            c = e.nextElement()
            if c.supportsService("com.sun.star.presentation.PresentationDocument"):
                out.append(c)
        return out

    def names(self):
        return [d.URL.rsplit("/", 1)[-1] if d.URL else d.Title for d in self.documents()]

    def open(self, path):
        import uno
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_default", 0, ())

    def show_index(self, name):
        """The slide index (from 0) of the named presentation's running show, else None."""
        for doc in self.documents():
            if doc.URL.endswith("/" + name):
                c = doc.Presentation.Controller
                return c.CurrentSlideIndex if c and c.isRunning() else None
        return None

    def kill(self):
        for pid in self.pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        harness.wait_for(lambda: not self.pids(), timeout=20, what="the office ended")
