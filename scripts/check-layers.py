#!/usr/bin/env python3
"""Checks the layering of the build: the project model and the subsystems above it get no include
path into Orvanta's shell, and the model's units (a header with its source) include no circle.
Usage: check-layers.py <source folder> <build folder>"""
import json
import os
import re
import shlex
import sys

source, build = (os.path.realpath(p) for p in sys.argv[1:3])
shell_dirs = {os.path.join(source, "app"), os.path.join(source, "app", "ui"), source}
layered = ("project/", "mapping/", "export/", "logix/", "module/")
faults = []

with open(os.path.join(build, "compile_commands.json")) as f:
    commands = json.load(f)
for entry in commands:
    rel = os.path.relpath(os.path.realpath(entry["file"]), source)
    if not rel.startswith(layered):
        continue
    words = shlex.split(entry.get("command", "")) or entry.get("arguments", [])
    dirs = []
    for i, word in enumerate(words):
        if word in ("-I", "-isystem") and i + 1 < len(words):
            dirs.append(words[i + 1])
        elif word.startswith("-I"):
            dirs.append(word[2:])
    for d in dirs:
        if os.path.realpath(os.path.join(entry["directory"], d)) in shell_dirs:
            faults.append(f"{rel}: include path {d} reaches the shell")

model = os.path.join(source, "project")
graph = {}
for name in os.listdir(model):
    unit, ext = os.path.splitext(name)
    if ext not in (".h", ".cpp"):
        continue
    with open(os.path.join(model, name), encoding="utf-8", errors="replace") as f:
        for included in re.findall(r'#include "([^"]+)"', f.read()):
            target = os.path.splitext(os.path.basename(included))[0]
            if target != unit and os.path.exists(os.path.join(model, included)):
                graph.setdefault(unit, set()).add(target)

state = {}
def visit(unit, path):
    state[unit] = "open"
    for target in sorted(graph.get(unit, ())):
        if state.get(target) == "open":
            faults.append("include circle: " + " -> ".join(path[path.index(target):] + [target]))
        elif target not in state:
            visit(target, path + [target])
    state[unit] = "done"
for unit in sorted(graph):
    if unit not in state:
        visit(unit, [unit])

for fault in faults:
    print(fault)
print(f"{len(commands)} compile commands, {len(graph)} model units: {len(faults)} faults")
sys.exit(1 if faults else 0)
