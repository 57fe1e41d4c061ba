"""LibreOffice Impress for end-to-end tests, started as a presenter starts it (`soffice --impress FILE`,
the wrapper) with a profile of its own in the desktop's temp folder and a private UNO pipe, and driven
with python3-uno. Every office process it started is ended by close()."""
import os
import shutil
import signal
import tempfile

import harness

# The office is slow here: a new profile starts it twice.
START = 300


class Office:
    def __init__(self, desk, *files, backend=None):
        self.desk = desk
        self.dir = tempfile.mkdtemp(prefix="office-", dir=desk.tmp.name)
        # Copies: the office writes a lock file beside what it opens.
        self.files = [shutil.copy(f, self.dir) for f in files]
        self.pipe = f"lx-e2e-{os.getpid()}-{os.path.basename(self.dir)}"
        env = dict(desk.env)
        if backend:
            env["SAL_USE_VCLPLUGIN"] = backend
        self.proc = desk.spawn(["soffice", f"-env:UserInstallation=file://{self.dir}/profile", "--impress",
                                "--norestore", f"--accept=pipe,name={self.pipe};urp;", *self.files], env=env)
        self.ctx = None

    def connect(self):
        import uno
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        self.ctx = harness.wait_for(
            lambda: resolver.resolve(f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext"), START,
            "the office on its pipe", interval=0.5)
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
