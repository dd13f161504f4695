// Places of the chains of a copy of a cyclic assembly around its ring, from the rotations that
// superpose the chains on one another and from where the chains lie: the placings worth fitting.
#pragma once

#include <vector>

#include "geometry/cVector3.h"

// d1, d2: per chain of the copy, the first two rows of the rotation that takes it back onto the
// complex's chain 0; centres: per chain the centre of its atoms, or null. Returns placings, each
// per chain its place 0 .. order - 1 around the ring: the number of turns of 2 pi / order, all in
// one sense about the common axis, that carry the copy's first chain onto it. Places are
// distinct, and the first chain is at place 0; of the two senses, the one that meets the chains'
// indices in the lower order going round from place 1; each placing appears once. First the
// places that the turns from the first chain give (chains whose turns round to one place share
// the places nearest to them, least squares in turns); then those of the chains' angles around
// the circle through their centres; for a few chains, also every placing near their turns.
std::vector<std::vector<int>> ringPlacings(const cVector3* d1, const cVector3* d2, const cVector3* centres, int order,
                                           int chainCount);

// The axis has no sign of its own: of the two senses around the ring, turns places (the first
// chain's at 0) to the one whose chains, read place by place from the first, come in the lower
// order of their indices (a missing chain after every chain present), as the map of a complete
// ring takes its first chain's lower neighbour next.
void orderSense(std::vector<int>& places, int order);
