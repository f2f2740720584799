#!/usr/bin/env python3
"""command_counts.py PLAYER QMASM: every command the player lists refuses far too many arguments.

The command listing (-EXPORTCOMMANDS) names every command; one program calls each of them with
40 Nil arguments, more than any bounded command takes, through ForEach, whose protected callback
hands the raised error back as ForEach's own, so that one run can go through all of them. A command
that reads its arguments (or does its work) before it counts them answers some other code, or none.
"""
import pathlib
import subprocess
import sys
import tempfile

EXTRA = 40

# Commands that take any number of arguments: values to print or format, lists of tab stops, dash
# lengths, sample pairs, message arguments, layer and style pairs, the kinds of Collision, the
# segments of a linked sprite; SetMasterVolume accepts whatever it is given and ignores it.
UNBOUNDED = {
    "addtab", "collision", "createsprite", "debugprint", "debugstr", "debugval", "formatstr", "max",
    "min", "mixsample", "nprint", "playsample", "print", "sendmessage", "setdash", "setlayerstyle",
    "setmastervolume",
}


def command_names(player, work):
    subprocess.run([player, "-EXPORTCOMMANDS", "cmds.txt"], cwd=work, check=True, capture_output=True)
    lines = (work / "cmds.txt").read_text().split("\n")
    # Each library: "::name", its command count, then the names.
    return [l.lower() for l in lines if l and not l.startswith("::") and not l.isdigit()]


def program(names):
    # r0: the names from index 0; r4: the index; r5: the name at it.
    out = [
        f".maxstack {EXTRA + 4}",
        # The loop's constants first: an operand of a comparison or a store names one of the
        # first 250.
        ".const 0", ".const 1", ".const 1193", f".const {len(names)}", '.const "foreach"',
        '.const "getlasterror"', '.const "debugprint"', '.const "done"',
        '  GETGLOBAL r0 "exitonerror"', "  LOADK r1 #0", "  CALL r0 2 1",
        "  NEWTABLE r0 0 0", "  LOADK r4 #0",
    ]
    for name in names:
        out += [f'  LOADK r5 "{name}"', "  SETTABLE r0 r4 r5", "  ADD r4 r4 #1"]
    # A call's frame takes every register from its function register up: the index and the name
    # live below the calls.
    out += [
        "  LOADK r4 #0",
        "again:",
        "  GETTABLE r5 r0 r4",
        '  GETGLOBAL r6 "foreach"', "  NEWTABLE r7 0 0", "  SETTABLE r7 #0 r5",
        "  CLOSURE r8 f:probe", "  CALL r6 3 1",
        '  GETGLOBAL r6 "getlasterror"', "  CALL r6 1 2",
        "  EQ 1 r6 #1193", "  JMP @next",
        '  GETGLOBAL r7 "debugprint"', "  MOVE r8 r5", "  MOVE r9 r6", "  CALL r7 3 1",
        "next:",
        "  ADD r4 r4 #1",
        f"  LT 1 r4 #{len(names)}", "  JMP @again",
        '  GETGLOBAL r6 "debugprint"', '  LOADK r7 "done"', "  CALL r6 2 1", "  RETURN r0 1",
    ]
    # probe(key, name): calls the command named with EXTRA Nil arguments.
    out += [
        ".function probe", ".params 2", f".maxstack {EXTRA + 4}",
        '  GETGLOBAL r2 "_g"', "  GETTABLE r2 r2 r1", f"  LOADNIL r3 r{EXTRA + 2}",
        f"  CALL r2 {EXTRA + 1} 1", "  RETURN r0 1", ".end",
    ]
    return "\n".join(out) + "\n"


def main():
    player, qmasm = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        names = command_names(player, work)
        missing = UNBOUNDED - set(names)
        if missing:
            print("not listed any more:", sorted(missing))
            return 1
        checked = [n for n in names if n not in UNBOUNDED]
        (work / "counts.qasm").write_text(program(checked))
        subprocess.run([qmasm, "counts.qasm", "-o", "counts.qmb"], cwd=work, check=True)
        run = subprocess.run([player, "-quiet", "-debugdevice", "stdout", "counts.qmb"], cwd=work,
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0 or run.stdout != "done\n":
            print(f"{len(checked)} commands; status {run.returncode}; these took {EXTRA} arguments:")
            print(run.stdout + run.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
