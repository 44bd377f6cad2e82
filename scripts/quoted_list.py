#!/usr/bin/env python3
"""Prints the entries of a quoted list, one a line, in their order.

The argument is the text itself, or the path of a file holding it; "-" reads
standard input. An entry is what stands between two double quotes; an entry
may hold quotes of its own written as "" (doubled). With --count the number of
entries is printed instead.
"""
import os
import re
import sys


def entries(text):
    return [m.replace('""', '"') for m in re.findall(r'"((?:[^"]|"")*)"', text)]


def main(argv):
    count = "--count" in argv
    args = [a for a in argv if a != "--count"]
    if len(args) != 1:
        sys.stderr.write("usage: quoted_list.py [--count] TEXT|FILE|-\n")
        return 2
    arg = args[0]
    if arg == "-":
        text = sys.stdin.read()
    elif os.path.isfile(arg):
        with open(arg, encoding="utf-8") as f:
            text = f.read()
    else:
        text = arg
    found = entries(text)
    if count:
        print(len(found))
    else:
        for e in found:
            print(e)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
