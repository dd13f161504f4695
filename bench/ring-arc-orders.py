#!/usr/bin/env python3
"""Three adjacent chains of a noisy wide ring in every file order: do the answers agree?

  bench/ring-arc-orders.py QUORIX SOURCE.pdb [--orders 20,40,60] [--noises 1.0,1.25,1.5]
                           [--arcs 10] [--verbose]

For every order and noise, a ring of copies of SOURCE's first chain (make-noisy-ring.py, 180 A
from its axis) is cut down to arcs of three adjacent chains (--arcs of them, at evenly spread
places), and each arc is written in all six orders of its chains in the file (the coordinates
unchanged) and run with the ring's group named and -p -j. An arc's answer is the set of its rows,
each read as the pairs of chain ids it makes (or its inverse's: the sense around the ring follows
the file order); a line per ring counts the arcs whose answers differ between file orders, the
runs that pair the chains wrongly (as the missing-chains sweep judges them), and the largest
spread of one row's RMSD over the orders of an arc whose answers agree (the superpositions are
made onto the file's first chain).
"""
import argparse
import itertools
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sweep = __import__('missing-chains-sweep')


def blocks(lines):
    """Chain id -> its ATOM lines, in file order."""
    out = {}
    for line in lines:
        if line.startswith('ATOM'):
            out.setdefault(line[21], []).append(line)
    return out


def answer(doc, perm):
    """The rows as a set, each as the pairs of chain ids it makes (a row and its inverse alike,
    since the sense around the ring follows the file order), and the rows' RMSDs by pairing."""
    if not doc:
        return None, {}
    rows, rmsds = [], {}
    for t in doc[0]['transforms']:
        p = t.get('permutation') or []
        pairs = sorted((perm[j], perm[p[j]]) for j in range(len(perm)) if j < len(p) and p[j] < len(perm))
        back = sorted((b, a) for a, b in pairs)
        row = repr(min(pairs, back))
        rows.append(row)
        if t.get('RMSD') is not None:
            rmsds[row] = t['RMSD']
    return sorted(rows), rmsds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('quorix')
    ap.add_argument('source')
    ap.add_argument('--orders', default='20,40,60')
    ap.add_argument('--noises', default='1.0,1.25,1.5')
    ap.add_argument('--arcs', type=int, default=10)
    ap.add_argument('--verbose', action='store_true')
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        for order in [int(x) for x in args.orders.split(',')]:
            for noise in [float(x) for x in args.noises.split(',')]:
                ring = os.path.join(tmp, 'ring.pdb')
                subprocess.run([sys.executable, os.path.join(HERE, 'make-noisy-ring.py'), args.source, str(order),
                                ring, '--noise', str(noise), '--seed', str(order * 100 + int(noise * 100))],
                               check=True)
                chains = blocks(open(ring).read().splitlines(True))
                ids = list(chains)
                differ = wrong = runs = 0
                spread = 0.0
                for start in range(0, order, max(1, order // args.arcs))[:args.arcs]:
                    arc = [ids[(start + i) % order] for i in range(3)]
                    answers = set()
                    rmsds = {}
                    for perm in itertools.permutations(arc):
                        pdb = os.path.join(tmp, 'x.pdb')
                        out = os.path.join(tmp, 'x.json')
                        open(pdb, 'w').writelines([l for c in perm for l in chains[c]] + ['END\n'])
                        status, _, doc, _ = sweep.run(args.quorix, pdb, 'c%d' % order, out)
                        places = [ids.index(c) for c in perm]
                        why = 'status %d' % status if status else sweep.wrong_pairing(doc, places, order)
                        runs += 1
                        wrong += bool(why)
                        rows, measured = answer(doc, perm)
                        answers.add(repr(rows) + ('wrong' if why else 'right'))
                        for row, value in measured.items():
                            rmsds.setdefault(row, []).append(value)
                        if why and args.verbose:
                            print('    c%d noise %g %s: %s' % (order, noise, ''.join(perm), why))
                    differ += len(answers) > 1
                    if len(answers) == 1:
                        for values in rmsds.values():
                            spread = max(spread, max(values) - min(values))
                print('c%-3d noise %-5g arcs whose pairings differ between orders: %2d of %2d; wrong runs %3d of %3d;'
                      ' RMSD spread where they agree %.3f A'
                      % (order, noise, differ, min(args.arcs, order), wrong, runs, spread), flush=True)


if __name__ == '__main__':
    main()
