"""Reads the program's accessibility tree as a screen reader does, over AT-SPI. One command a line on
standard input, one JSON answer a line: `tree` lists every element, `focused` names the focused ones."""
import json
import sys

import pyatspi


def app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == name:
            return a
    return None


def walk(node, showing_only=False):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        if showing_only and not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        yield from walk(child, showing_only)


def describe(node):
    item = {"name": node.name, "role": node.getRoleName(), "labelled_by": []}
    try:
        item["text"] = node.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    for r in node.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            item["labelled_by"] += [r.getTarget(i).name for i in range(r.getNTargets())]
    return item


def main():
    name = sys.argv[1]
    for line in sys.stdin:
        command = line.strip()
        answer = None
        try:
            root = app(name)
            if root is None:
                answer = None
            elif command == "tree":
                answer = [describe(n) for n in walk(root)]
            elif command == "focused":
                answer = [n.name for n in walk(root, True) if n.getState().contains(pyatspi.STATE_FOCUSED)]
        except Exception as e:  # the tree changes while it is read; the caller asks again
            answer = {"error": str(e)}
        print(json.dumps(answer), flush=True)


if __name__ == "__main__":
    main()
