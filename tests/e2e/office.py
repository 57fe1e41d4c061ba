"""LibreOffice Impress for end-to-end tests, started as a presenter starts it (`soffice --impress FILE`,
the wrapper) with a profile of its own in the desktop's temp folder and a private UNO pipe, and driven
with python3-uno. Every office process it started is ended by close(); kill() ends every office
process of its profile, also one that another program started again.""" 
import glob
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

import harness

# The office is slow here: a new profile starts it twice.
START = 300


class Office:
    def __init__(self, desk, *files, backend=None, accept=True):
        self.desk = desk
        self.dir = tempfile.mkdtemp(prefix="office-", dir=desk.tmp.name)
        # Copies: the office writes a lock file beside what it opens.
        self.files = [shutil.copy(f, self.dir) for f in files]
        self.pipe = f"lx-e2e-{os.getpid()}-{os.path.basename(self.dir)}"
        self.arg = f"-env:UserInstallation=file://{self.dir}/profile"
        # Without `accept` the office starts as from the desktop; connect() hands it the pipe later.
        self.accept = accept
        env = dict(desk.env)
        if backend:
            env["SAL_USE_VCLPLUGIN"] = backend
        pipe = [f"--norestore", f"--accept=pipe,name={self.pipe};urp;"] if accept else []
        self.started = time.time()
        self.proc = desk.spawn(["soffice", self.arg, "--impress", *pipe, *self.files], env=env)
        self.ctx = None

    def connect(self):
        import uno
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        tries = [0]

        def attempt():
            # An office started without the pipe is handed it, as the bridge does (again now and then:
            # an office still starting may miss it).
            if not self.accept and tries[0] % 20 == 0 and self.pids():
                subprocess.run(["soffice", self.arg, f"--accept=pipe,name={self.pipe};urp;"], env=self.desk.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            tries[0] += 1
            return resolver.resolve(f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")

        self.ctx = harness.wait_for(attempt, START, "the office on its pipe", interval=0.5)
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)
        return self.ctx

    def document(self, name):
        """The open document whose file is `name`, once loaded."""
        if not self.ctx:
            self.connect()
        desktop = self.ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)

        def find():
            for c in desktop.Components:
                if c.URL.endswith("/" + name):
                    return c
        return harness.wait_for(find, START, f"{name} open in the office", interval=0.5)

    def close(self):
        """Ends the office's whole process group (the wrapper, the restarted office) and waits for it."""
        pgid = self.proc.pid
        try:
            os.killpg(pgid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.proc.wait(timeout=30)
        harness.wait_for(lambda: not live_in_group(pgid), 30, "every office process ended")
        remove_dead_pipes(self.started)


    def pids(self):
        """Office processes (soffice.bin and its starter) of this profile, whoever started them."""
        out = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    argv = f.read().split(b"\0")
            except OSError:
                continue
            if argv and argv[0].endswith((b"soffice.bin", b"oosplash")) and self.arg.encode() in argv:
                out.append(int(pid))
        return out

    def kill(self):
        for pid in self.pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        harness.wait_for(lambda: not self.pids(), 30, "the office ended")

    def documents(self):
        return [c for c in self.desktop.Components if c.supportsService("com.sun.star.presentation.PresentationDocument")]

    def names(self):
        return [c.URL.rsplit("/", 1)[-1] if c.URL else c.Title for c in self.documents()]

    def open(self, path):
        import uno
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_default", 0, ())

    def show_index(self, name):
        """The slide index (from 0) of the named presentation's running show, else None."""
        for c in self.documents():
            if c.URL.endswith("/" + name):
                ctl = c.Presentation.Controller
                return ctl.CurrentSlideIndex if ctl and ctl.isRunning() else None
        return None


def live_in_group(pgid):
    """Processes of the group that are not zombies."""
    out = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            stat = open(f"/proc/{pid}/stat").read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        if fields[0] != "Z" and int(fields[2]) == pgid:
            out.append(int(pid))
    return out


def remove_dead_pipes(since):
    """A killed office leaves its pipes (its own and the one handed to it) in /tmp: those made since
    `since` that nobody answers on any more are removed."""
    for path in glob.glob(f"/tmp/OSL_PIPE_{os.getuid()}_*"):
        try:
            if os.stat(path).st_mtime < since - 1:
                continue
            with socket.socket(socket.AF_UNIX) as s:
                s.connect(path)
        except ConnectionRefusedError:
            os.unlink(path)
        except OSError:
            pass
