#!/usr/bin/env python3
"""Noisy rings whose true chain correspondence is known: does the printed one fit as well?

  bench/ring-fit-sweep.py QUORIX [--against OLD_QUORIX] [--kinds KIND,...] [--sources PDB,...]
                          [--cases N] [--seed S] [--radii LO,HI] [--jobs J] [--keep DIR]

Builds rings of copies of the first chain of each source (default: four real chains of other
shapes than crambin, from the shared structures, or the files given), each about an axis and a
centre drawn at random, the chains' centres --radii Å from the axis (default 120 to 240), with
Gaussian noise on every atom, and runs QUORIX on them with the ring's group named and JSON
output, and once more with the true permutation (-P). A run's fit is
the root mean square of its table's row RMSDs (rows without one left out); a run is wrong when it
fails or when its fit is worse than the true permutation's by more than 1e-4 Å (the JSON keeps
every digit; a correspondence equal to the truth, in either sense around the ring, fits the same).

Kinds of rings (--cases of each per source, drawn with --seed; default turned,moved,shuffled):
  turned    C20 to C60 with 3 to 8 chains taken out, one chain turned in place by 0.45 to 0.8 of
            the ring's step about the line through its centre parallel to the axis;
  moved     C30 to C60 with 4 to 6 chains kept, one of them moved along the ring by 0.55 to 0.95
            of the step's arc, its turn kept;
  shuffled  complete C20 to C60, chains written in a random order and renamed;
  missing   C6 to C60 with 1 to half of the chains taken out, nothing else disturbed;
  offring   C30 to C60 with 40 to 80 % of the chains kept, one or two of them moved by 0.55 to
            0.95 of the step's arc along the ring, out from the axis or up it, their turns kept;
  scattered as offring, with a fifth to a third of the chains kept moved, each its own way.
Every kind draws the noise from 0.3 to 1.5 Å; but for shuffled, half of the rings, drawn at
random, keep the chains in ring order and the others write them in a random order. --against
runs OLD_QUORIX on the same files too and reports both counts and the rings either gets wrong.
--keep DIR keeps every ring's files.
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
SHARED = os.path.join(HERE, '..', '..', 'shared', 'data', 'structures')
DEFAULT_SOURCES = ['1l2y_nmr.pdb', '1aki.pdb', '1k6p.pdb', '3eiy_hexamer.pdb']
IDS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'
TOLERANCE = 1e-4  # Å


def first_chain(path):
    atoms = []
    for line in open(path):
        if line.startswith('ENDMDL') and atoms:
            break
        if line.startswith('ATOM'):
            if atoms and line[21] != atoms[0][21]:
                break
            atoms.append(line.rstrip('\n').ljust(80))
    return atoms, [[float(l[30:38]), float(l[38:46]), float(l[46:54])] for l in atoms]


def unit(v):
    n = math.sqrt(sum(x * x for x in v))
    return [x / n for x in v]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def rotate(p, axis, centre, angle):
    """p turned by angle about the unit axis through centre (Rodrigues)."""
    c, s = math.cos(angle), math.sin(angle)
    v = [p[i] - centre[i] for i in range(3)]
    d = sum(axis[i] * v[i] for i in range(3))
    x = cross(axis, v)
    return [centre[i] + v[i] * c + x[i] * s + axis[i] * d * (1.0 - c) for i in range(3)]


def random_rotation(rng):
    axis = unit([rng.gauss(0, 1) for _ in range(3)])
    return axis, rng.uniform(0, 2 * math.pi)


def build(kind, source, rng, radii):
    """One ring: (pdb lines, order, -P text, description)."""
    atoms, xyz = first_chain(source)
    order = rng.choice({'turned': [20, 24, 30, 36, 40, 48, 60], 'moved': [30, 36, 40, 48, 60],
                        'shuffled': [20, 24, 30, 36, 40, 48, 60], 'missing': [6, 8, 12, 20, 30, 40, 60],
                        'offring': [30, 36, 40, 48, 60], 'scattered': [30, 36, 40, 48, 60]}[kind])
    noise = rng.uniform(0.3, 1.5)
    radius = rng.uniform(*radii)
    axis = unit([rng.gauss(0, 1) for _ in range(3)])
    centre = [rng.uniform(-30, 30) for _ in range(3)]
    # The chain in a random orientation, its centre radius Å from the axis.
    ra, rangle = random_rotation(rng)
    mass = [sum(p[i] for p in xyz) / len(xyz) for i in range(3)]
    body = [rotate(p, ra, mass, rangle) for p in xyz]
    out = unit(cross(axis, unit([rng.gauss(0, 1) for _ in range(3)])))
    body = [[p[i] - mass[i] + centre[i] + radius * out[i] for i in range(3)] for p in body]
    places = list(range(order))
    disturbed = []
    if kind == 'turned':
        gone = rng.sample(range(1, order), rng.randint(3, 8))
        places = [p for p in places if p not in gone]
        disturbed = [rng.choice(places)]
        turn = rng.choice([-1, 1]) * rng.uniform(0.45, 0.8) * 2 * math.pi / order
    elif kind == 'missing':
        gone = rng.sample(range(1, order), rng.randint(1, order // 2))
        places = [p for p in places if p not in gone]
    elif kind == 'moved':
        places = sorted(rng.sample(range(order), rng.randint(4, 6)))
        disturbed = [rng.choice(places)]
        shift = rng.choice([-1, 1]) * rng.uniform(0.55, 0.95) * 2 * math.pi * radius / order
        direction = 'ring'
    elif kind in ('offring', 'scattered'):
        places = sorted(rng.sample(range(order), int(order * rng.uniform(0.4, 0.8))))
        disturbed = rng.sample(places, rng.randint(1, 2) if kind == 'offring' else
                               int(len(places) * rng.uniform(0.2, 0.34)))
        shift = rng.choice([-1, 1]) * rng.uniform(0.55, 0.95) * 2 * math.pi * radius / order
        direction = rng.choice(['ring', 'out', 'axis'])
    copies = {}
    for p in places:
        angle = 2 * math.pi * p / order
        pts = [rotate(q, axis, centre, angle) for q in body]
        if p in disturbed:
            c = [sum(q[i] for q in pts) / len(pts) for i in range(3)]
            if kind == 'turned':
                pts = [rotate(q, axis, c, turn) for q in pts]
            else:
                if kind == 'scattered':
                    direction = rng.choice(['ring', 'out', 'axis'])
                    shift = rng.choice([-1, 1]) * rng.uniform(0.55, 0.95) * 2 * math.pi * radius / order
                radial = unit([c[i] - centre[i] - axis[i] * sum(axis[j] * (c[j] - centre[j]) for j in range(3))
                               for i in range(3)])
                way = {'ring': unit(cross(axis, radial)), 'out': radial, 'axis': axis}[direction]
                pts = [[q[i] + shift * way[i] for i in range(3)] for q in pts]
        copies[p] = [[x + rng.gauss(0.0, noise) for x in q] for q in pts]
    file_order = list(places)
    if kind == 'shuffled' or rng.random() < 0.5:
        rng.shuffle(file_order)
    lines, serial = [], 1
    for slot, p in enumerate(file_order):
        for line, q in zip(atoms, copies[p]):
            lines.append('%s%5d%s%s%s%8.3f%8.3f%8.3f%s\n' % (line[:6], serial % 100000, line[11:21], IDS[slot],
                                                           line[22:30], q[0], q[1], q[2], line[54:].rstrip()))
            serial += 1
        lines.append('TER\n')
    lines.append('END\n')
    # The main generator's permutation: slots in file order, then the missing places in order.
    slot_of = {p: s for s, p in enumerate(file_order)}
    for p in range(order):
        if p not in slot_of:
            slot_of[p] = len(slot_of)
    place_of = {s: p for p, s in slot_of.items()}
    perm = [slot_of[(place_of[s] + 1) % order] for s in range(order)]
    what = '%s c%d %d chains noise %.2f radius %.0f' % (os.path.basename(source), order, len(places), noise, radius)
    return lines, order, '(' + ','.join(map(str, perm)) + ')', what


def fit_of(quorix, pdb, order, extra, json_path):
    run = subprocess.run([quorix, pdb, 'c%d' % order, '-j', json_path] + extra, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, timeout=600)
    try:
        doc = json.load(open(json_path))
    except (OSError, ValueError):
        return None
    if not doc or not doc[0]:
        return None
    rows = [t['RMSD'] for t in doc[0]['transforms'] if t.get('RMSD') is not None]
    if not rows or run.returncode != 0:
        return None
    return math.sqrt(sum(r * r for r in rows) / len(rows))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('quorix')
    ap.add_argument('--against')
    ap.add_argument('--kinds', default='turned,moved,shuffled')
    ap.add_argument('--radii', default='120,240')
    ap.add_argument('--sources', default=','.join(os.path.join(SHARED, s) for s in DEFAULT_SOURCES))
    ap.add_argument('--cases', type=int, default=10)
    ap.add_argument('--seed', type=int, default=46)
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--keep')
    args = ap.parse_args()
    binaries = [args.quorix] + ([args.against] if args.against else [])
    work = args.keep or tempfile.mkdtemp(prefix='ring-fit-')
    os.makedirs(work, exist_ok=True)

    cases = []
    for kind in args.kinds.split(','):
        for source in args.sources.split(','):
            for k in range(args.cases):
                rng = random.Random('%s/%s/%d/%d' % (kind, os.path.basename(source), args.seed, k))
                name = '%s-%s-%d' % (kind, os.path.splitext(os.path.basename(source))[0], k)
                cases.append((kind, source, name, rng))

    def run(case):
        kind, source, name, rng = case
        lines, order, perm, what = build(kind, source, rng, [float(x) for x in args.radii.split(',')])
        pdb = os.path.join(work, name + '.pdb')
        open(pdb, 'w').writelines(lines)
        open(os.path.join(work, name + '.perm'), 'w').write(perm + '\n')
        truth = fit_of(args.quorix, pdb, order, ['-P', perm], os.path.join(work, name + '.true.json'))
        fits = [fit_of(b, pdb, order, [], os.path.join(work, '%s.%d.json' % (name, i))) for i, b in enumerate(binaries)]
        return kind, name, what, truth, fits

    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(run, cases))

    def wrong(fit, truth):
        return fit is None or (truth is not None and fit > truth + TOLERANCE)

    for kind in args.kinds.split(','):
        rows = [r for r in results if r[0] == kind]
        counts = [sum(wrong(r[4][i], r[3]) for r in rows) for i in range(len(binaries))]
        print('%-9s %3d rings: wrong %s' % (kind, len(rows), ' / '.join('%d' % c for c in counts)))
        for r in rows:
            flags = [wrong(f, r[3]) for f in r[4]]
            if any(flags):
                print('   %-28s %-45s true %s  runs %s' % (r[1], r[2], 'fails' if r[3] is None else '%.3f' % r[3],
                      ' '.join('fails' if f is None else '%.3f%s' % (f, '*' if w else '') for f, w in zip(r[4], flags))))
    if not args.keep:
        for f in os.listdir(work):
            os.remove(os.path.join(work, f))
        os.rmdir(work)


if __name__ == '__main__':
    sys.exit(main())
