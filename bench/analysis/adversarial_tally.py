#!/usr/bin/env python3
"""Hard cases for `qvtplot analyze`: each is a graph, a range and options, with a check of
the JSON answer. A case passes when the answer is right, or is refused or flagged
("undecided", "too many") rather than silently wrong. Prints a line a case and the tally.

    python3 bench/analysis/adversarial_tally.py build/tools/qvtplot/qvtplot
"""
import json
import math
import os
import subprocess
import sys
import tempfile

TEMPLATE = [
    "File Type: Quorvantigraph", "Main Title: Case", "Y-Axis Title: Y", "Y-Min Value: -10",
    "Y-Max Value: 10", "Y-Steps: 4", "X-Axis Title: X", "X-Min Value: {xmin}", "X-Max Value: {xmax}",
    "X-Steps: 4", "Parm-Min Value: 0", "Parm-Max Value: 0", "Parm-Steps: 0", "k2: 0", "k3: 0", "k4: 0",
    "Function/Data: {functions}", "Comp. Function: {comparison}", "Degrees/Radians: {unit}",
    "Gridlines: Grid Lines On", "Auto Scale: Y Auto Scale OFF", " Graph Type: Linear",
    "Time Saved: 1/1/2027 0:00 AM",
]


def graph_file(functions, comparison, xmin, xmax, degrees):
    names = "\r\n".join(f"f{i}={t}" for i, t in enumerate(functions))
    comparison = f"c={comparison}" if comparison else ""
    lines = [line.format(xmin=xmin, xmax=xmax, functions=names, comparison=comparison,
                         unit="Degrees" if degrees else "Radians") for line in TEMPLATE]
    return "".join(line + "$\r\n" for line in lines).encode()


def close(a, b, rel=1e-9, absolute=0.0):
    return a is not None and abs(a - b) <= max(rel * max(1.0, abs(b)), absolute)


def roots_are(expected, rel=1e-9, absolute=0.0):
    def check(j):
        c = j["curves"][0]
        if len(c["roots"]) != len(expected):
            return bool(c["undecided"]), f"{len(c['roots'])} roots, undecided {len(c['undecided'])}"
        ok = all(close(r, e, rel, absolute) for r, e in zip(c["roots"], expected))
        return ok, f"roots {c['roots'][:6]}"
    return check


def root_count(n):
    def check(j):
        c = j["curves"][0]
        return len(c["roots"]) == n or bool(c["undecided"]), f"{len(c['roots'])} roots"
    return check


def turn_count(n):
    def check(j):
        c = j["curves"][0]
        turns = len(c["minima"]) + len(c["maxima"])
        return turns == n or bool(c["undecided"]), f"{turns} turns, undecided {len(c['undecided'])}"
    return check


def turns_are(minima, maxima, absolute=1e-7):
    def check(j):
        c = j["curves"][0]
        got_min, got_max = [m[0] for m in c["minima"]], [m[0] for m in c["maxima"]]
        ok = len(got_min) == len(minima) and len(got_max) == len(maxima) and \
            all(close(a, b, 0, absolute) for a, b in zip(got_min, minima)) and \
            all(close(a, b, 0, absolute) for a, b in zip(got_max, maxima))
        return ok, f"minima {got_min[:4]} maxima {got_max[:4]}"
    return check


def slope_is(expected, rel=1e-6):
    def check(j):
        s = j["curves"][0]["values"][0]["slope"]
        if expected is None:
            return s is None, f"slope {s}"
        return close(s, expected, rel), f"slope {s}"
    return check


def area_is(expected, rel=1e-9):
    def check(j):
        a = j["curves"][0]["areas"][0]
        if expected is None:
            return a["value"] is None, f"area {a['value']}"
        v, e = a["value"], a["error"]
        return v is not None and abs(v - expected) <= max(rel * abs(expected), 2 * (e or 0)) and e != 0, \
            f"area {v} +- {e}"
    return check


def intersections_are(expected, coincide=False):
    def check(j):
        got = [i for i in j["intersections"] if "x" in i]
        if coincide:
            return any(i.get("coincide") for i in j["intersections"]) and not got, str(j["intersections"])[:80]
        undecided = any("undecided" in i for i in j["intersections"])
        if len(got) != len(expected):
            return undecided, f"{len(got)} intersections"
        return all(close(i["x"], e, 1e-9) for i, e in zip(got, expected)), f"{[i['x'] for i in got]}"
    return check


PI = math.pi
# (what, functions, comparison, from, to, degrees, options, check)
CASES = [
    ("narrow peak's area", ["exp(0-((x-0.123)*1E4)^2)"], "", 0, 1, False, ["--area", "0:1"], area_is(1.7724538509055e-4, 1e-9)),
    ("wide Gaussian's area", ["exp(0-x^2)"], "", -1e6, 1e6, False, ["--area", "-1E6:1E6"], area_is(math.sqrt(PI))),
    ("narrow peak off centre", ["exp(0-((x-0.7)*1E5)^2)"], "", 0, 1, False, ["--area", "0:1"], area_is(math.sqrt(PI) * 1e-5, 1e-9)),
    ("roots near 1E12", ["sin(x)"], "", 1e12, 1e12 + 10, False, [],
     roots_are([1e12 + 0.6576247591367864, 1e12 + 3.7992174127265796, 1e12 + 6.940810066316373], 1e-15)),
    ("sqrt(2) in a 1e-10 range", ["x*x-2"], "", 1.4142135623, 1.4142135624, False, [], roots_are([math.sqrt(2)], 1e-15)),
    ("gamma's poles are no roots", ["gamma(x)"], "", -5, 5, False, [], roots_are([])),
    ("gamma+2 at its pole -2", ["gamma(x)+2"], "", -5.01, 5, False, [],
     roots_are([-4.9958032776314845, -4.02022109624984, -2.904788160128455, -2.2192619775129465], 1e-12)),
    ("tan's poles are no roots", ["tan(x)"], "", -4, 4, False, [], roots_are([-PI, 0, PI], 1e-12, 1e-15)),
    ("1/x has no root", ["1/x"], "", -1, 1, False, [], roots_are([])),
    ("a minimum of 1E-17", ["x^2+1E-17"], "", -10, 10, False, [], roots_are([])),
    ("two roots 2E-10 apart", ["x^2-1E-20"], "", -10, 10, False, [], roots_are([-1e-10, 1e-10], 1e-9, 1e-24)),
    ("a touching root", ["x^2"], "", -10, 10, False, [], roots_are([0], 0, 1e-7)),
    ("slope before tan's pole", ["tan(x)"], "", -10, 10, False, ["--at", "1.5707963"], slope_is(1.3928e15, 1e-4)),
    ("slope beside 1/(x-1)", ["1/(x-1)"], "", -10, 10, False, ["--at", "1.000001"], slope_is(-1.0e12, 1e-4)),
    ("abs at its kink", ["abs(x)"], "", -10, 10, False, ["--at", "0"], slope_is(None)),
    ("abs at 1E-12", ["abs(x)"], "", -10, 10, False, ["--at", "1E-12"], slope_is(1)),
    ("abs(x-1E-9) at 0", ["abs(x-1E-9)"], "", -10, 10, False, ["--at", "0"], slope_is(-1)),
    ("sqrt at 1E-6", ["sqrt(x)"], "", -10, 10, False, ["--at", "1E-6"], slope_is(500)),
    ("ln at 1E-6", ["ln(x)"], "", -10, 10, False, ["--at", "1E-6"], slope_is(1e6)),
    ("slope of sin near 1E12", ["sin(x)"], "", 1e12, 1e12 + 1, False, ["--at", "1000000000000.5"],
     slope_is(math.cos(1000000000000.5), 1e-9)),
    ("roots and turn in the first piece", ["(x-0.0004)^2-1E-8"], "", 0, 1, False, [], roots_are([3e-4, 5e-4], 1e-9, 1e-15)),
    ("turn in the first piece", ["(x-0.0004)^2-1E-8"], "", 0, 1, False, [], turns_are([4e-4], [], 1e-12)),
    ("root beside a pole", ["1/(x-1)+1E6"], "", -10, 10, False, [], roots_are([0.999999], 1e-12)),
    ("no extrema at a jump", ["atan(1/(x-0.3))"], "", -10, 10, False, [], turns_are([], [])),
    ("no extrema at sign's jump", ["sgn(x-0.3)"], "", -10, 10, False, [], turns_are([], [])),
    ("integrable singularity, -1:1", ["1/sqrt(abs(x))"], "", -1, 1, False, ["--area", "-1:1"], area_is(4.0, 1e-6)),
    ("integrable singularity, -1:2", ["1/sqrt(abs(x))"], "", -1, 2, False, ["--area", "-1:2"], area_is(2 + 2 * math.sqrt(2), 1e-6)),
    ("sin(x)/x over -1:1", ["sin(x)/x"], "", -1, 1, False, ["--area", "-1:1"], area_is(1.8921661407343662, 1e-9)),
    ("1/x diverges", ["1/x"], "", -1, 1, False, ["--area", "-1:1"], area_is(None)),
    ("flat band of x^4+1", ["x^4+1"], "", -10, 10, False, [], turns_are([0], [], 0)),
    ("flat band of x^2-10", ["x^2-10"], "", -10, 10, False, [], turns_are([0], [], 0)),
    ("root at 720 degrees", ["sin(x)"], "", 0, 720, True, [], roots_are([0, 180, 360, 540, 720], 1e-13, 1e-13)),
    ("root at 0 degrees, end", ["sin(x)"], "", -720, 0, True, [], roots_are([-720, -540, -360, -180, 0], 1e-13, 1e-13)),
    ("31,831 roots of sin", ["sin(x)"], "", 1e6, 1.1e6, False, [], root_count(31831)),
    ("31,831 turns of sin", ["sin(x)"], "", 1e6, 1.1e6, False, [], turn_count(31831)),
    ("turns of sin(x)+2", ["sin(x)+2"], "", 1e6, 1.1e6, False, [], turn_count(31831)),
    ("a bump narrower than the samples", ["1+exp(0-((x-0.0123)*1E4)^2)"], "", -10, 10, False, [],
     turns_are([], [0.0123])),
    ("a dip narrower still", ["2-exp(0-((x+4.0007)*1E5)^2)"], "", -10, 10, False, [], turns_are([-4.0007], [])),
    ("3,183 roots of sin(1000x)", ["sin(1000*x)"], "", -10, 10, False, [], root_count(6367)),
    ("turns of sin(1000x)", ["sin(1000*x)"], "", -10, 10, False, [], turn_count(6366)),
    ("a range past the largest double", ["x-1"], "", -1e308, 1e308, False, [], roots_are([1])),
    ("x^2-2 past the largest double", ["x^2-2"], "", -1e308, 1e308, False, [], roots_are([-math.sqrt(2), math.sqrt(2)], 1e-15)),
    ("identical curves", ["x"], "x", -10, 10, False, [], intersections_are([], coincide=True)),
    ("same values, other texts", ["sin(x)"], "0-sin(0-x)", -10, 10, False, [], intersections_are([], coincide=True)),
    ("apart by 1E-9", ["x"], "x+1E-9", -10, 10, False, [], intersections_are([])),
    ("sine meets cosine", ["sin(x)"], "cos(x)", -10, 10, False, [],
     intersections_are([-11 * PI / 4, -7 * PI / 4, -3 * PI / 4, PI / 4, 5 * PI / 4, 9 * PI / 4])),
    ("three crossings in one step", ["(x-0.011)^3"], "1E-6*(x-0.011)", -10, 10, False, [],
     intersections_are([0.010, 0.011, 0.012])),
    ("poles never meet", ["1/(x-1.001)"], "0-1/(x-1.001)", -10, 10, False, [], intersections_are([])),
    ("tangent line touches", ["x^2"], "2*x-1", -10, 10, False, [], intersections_are([1])),
    ("x-x+1E-30 is never 0", ["x-x+1E-30"], "", -10, 10, False, [], roots_are([])),
    ("cos in degrees at 90", ["cos(x)"], "", 0, 360, True, [], roots_are([90, 270], 1e-13)),
    ("a root at a sample", ["x-0.5"], "", -10, 10, False, [], roots_are([0.5], 0)),
    ("an odd zero of order 3", ["x^3"], "", -10, 10, False, [], roots_are([0], 0, 1e-100)),
    ("ln has no value left of 0", ["ln(x)"], "", -10, 10, False, [], roots_are([1], 1e-15)),
    ("sqrt's edge is a root", ["sqrt(x)"], "", -10, 10, False, [], roots_are([0], 0, 1e-300)),
    ("exp has no root", ["exp(x)"], "", -10, 10, False, [], roots_are([])),
    ("a maximum in the last piece", ["0-(x-0.9996)^2"], "", 0, 1, False, [], turns_are([], [0.9996], 1e-12)),
    ("a dip that crosses twice inside a piece", ["(x-0.0101)^2-1E-8"], "", -10, 10, False, [],
     roots_are([0.0100, 0.0102], 1e-9, 1e-15)),
    ("cubic with close roots", ["(x-1)*(x-1.0000001)*(x+2)"], "", -10, 10, False, [],
     roots_are([-2, 1, 1.0000001], 1e-12)),
    ("area of 0 over a symmetric range", ["sin(x)"], "", -10, 10, False, ["--area", "-3:3"], area_is(0.0, 1e-12)),
]


def main():
    qvtplot = sys.argv[1] if len(sys.argv) > 1 else "build/tools/qvtplot/qvtplot"
    passed = 0
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "case.qvt")
        for what, functions, comparison, xmin, xmax, degrees, options, check in CASES:
            with open(path, "wb") as out:
                out.write(graph_file(functions, comparison, repr(float(xmin)), repr(float(xmax)), degrees))
            run = subprocess.run([qvtplot, "analyze", path, "--json", *options], capture_output=True, text=True, timeout=120)
            try:
                ok, shown = check(json.loads(run.stdout))
            except (ValueError, KeyError, IndexError, TypeError) as error:
                ok, shown = False, f"exit {run.returncode}: {run.stderr.strip()[:60] or error}"
            passed += ok
            print(f"{'pass' if ok else 'FAIL'}  {what}: {shown}")
    print(f"{passed} of {len(CASES)} cases right or flagged")
    return 0 if passed == len(CASES) else 1


if __name__ == "__main__":
    sys.exit(main())
