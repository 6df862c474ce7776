"""The write-or-check step of the scripts that generate committed assets.

Every generator builds its files in memory and hands them here: without arguments they are
written; with --check nothing is written and the script exits 1, naming the files whose
committed text differs, so a test catches a generator changed without being run and a generated
file edited by hand.

    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
    from generated_assets import as_json, write_or_check
    sys.exit(write_or_check({path: as_json(content)}, "tools/x/make_x.py", __doc__))
"""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]


def as_json(content, indent=1):
    """The committed text of a JSON asset: UTF-8 kept as it is, a newline at the end."""
    return json.dumps(content, indent=indent, ensure_ascii=False) + "\n"


def write_or_check(files, script, doc=None, argv=None):
    """Writes `files` (path -> text), or with --check reports those that differ; the exit code."""
    parser = argparse.ArgumentParser(description=doc.strip().splitlines()[0] if doc else None)
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    args = parser.parse_args(argv)
    stale = []
    for path, text in files.items():
        path = pathlib.Path(path)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        names = ", ".join(str(p.resolve().relative_to(ROOT)) if p.is_absolute() else str(p)
                          for p in stale)
        print(f"out of date (run {script}): {names}", file=sys.stderr)
        return 1
    return 0
