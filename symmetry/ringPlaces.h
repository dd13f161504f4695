// Places of the chains of a copy of a cyclic assembly around its ring, from the rotations that
// superpose the chains on one another and from where the chains lie: the placings worth fitting.
#pragma once

#include <vector>

#include "geometry/cVector3.h"

// d1, d2: per chain of the copy, the first two rows of the rotation that takes it back onto the
// complex's chain 0. Returns placings, each per chain its place 0 .. order - 1 around the ring:
// the number of turns of 2 pi / order, all in one sense about the common axis, that carry the
// copy's first chain onto it. Places are distinct, and the first chain is at place 0; of the two
// senses, the one that meets the chains' indices in the lower order going round from place 1.
// Each placing appears once. Seen from every chain in turn: the places that the turns alone give
// (chains whose turns round to one place share the places nearest to them, least squares in
// turns) and, with centres (per chain the centre of the atoms its superposition pairs), the
// places where the chains lie on one ring (a turn's angle weighing as an arc of chainRadius, the
// chains' radius of gyration in Å), chains off that ring placed by their turns; for a few chains,
// also the placings near their turns.
std::vector<std::vector<int>> ringPlacings(const cVector3* d1, const cVector3* d2, const cVector3* centres,
                                           double chainRadius, int order, int chainCount);
