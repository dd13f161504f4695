// Placings of the chains of a cyclic copy around its ring, from their turns and centres.
#include "symmetry/ringPlaces.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <algorithm>
#include <numbers>
#include <random>

#include "tests/geometry/randomSeed.h"

namespace {

// Frames of chains turned by turns[k] * 2 pi / order about the unit axis u, as the chain
// preparation stores them: the rows of the rotation that takes each chain back onto chain 0.
void framesOf(const std::vector<double>& turns, int order, const Eigen::Vector3d& u, std::vector<cVector3>& d1,
              std::vector<cVector3>& d2) {
    for (double turn : turns) {
        const Eigen::Matrix3d back = Eigen::AngleAxisd(-2.0 * std::numbers::pi * turn / order, u).toRotationMatrix();
        d1.emplace_back(back(0, 0), back(0, 1), back(0, 2));
        d2.emplace_back(back(1, 0), back(1, 1), back(1, 2));
    }
}

}  // namespace

TEST(RingPlaces, ChainsTakeTheirTurnsFromTheFirstAsDistinctPlaces) {
    std::mt19937_64 rng = seededEngine("RingPlaces.Turns");
    std::normal_distribution<double> normal;
    struct sCase {
        int order;
        std::vector<double> turns;  // per chain, about the axis from an arbitrary chain
        std::vector<int> places;    // expected, in the sense the turns are given
    };
    const sCase cases[] = {
        {5, {0, 2}, {0, 2}},                    // two chains, a gap between them
        {6, {2, 5}, {0, 3}},                    // a half turn apart, first chain not at 0
        {7, {0, 1, 2, 3}, {0, 1, 2, 3}},        // a run of three gaps
        {7, {3, 0, 6, 1}, {0, 4, 3, 5}},        // out of order around the ring
        {12, {0, 11, 6, 5}, {0, 11, 6, 5}},     // gaps on both sides
        {6, {0, 1.45, 1.1}, {0, 2, 1}},         // two turns nearest one place: the cheaper split,
                                                // not the first chain's nearest place
        {8, {0, 4.05, 1.97, 6.02}, {0, 4, 2, 6}},  // turns off by noise
    };
    for (const sCase& c : cases) {
        const auto [ux, uy, uz] = draws<3>(normal, rng);
        const Eigen::Vector3d u(ux, uy, uz);
        std::vector<cVector3> d1, d2;
        framesOf(c.turns, c.order, u.normalized(), d1, d2);
        // The first placing is that of the turns.
        const std::vector<int> places =
            ringPlacings(d1.data(), d2.data(), nullptr, 0.0, c.order, static_cast<int>(c.turns.size())).front();
        // The sense about the axis is the places' own choice: either that of the turns or the
        // opposite one, for every chain alike.
        std::vector<int> mirrored;
        for (int place : c.places) mirrored.push_back((c.order - place) % c.order);
        EXPECT_TRUE(places == c.places || places == mirrored) << "c" << c.order << " turn " << c.turns[1];
    }
}

TEST(RingPlaces, CentresOnOneRingPlaceChainsWhereTheTurnsCannot) {
    // A wide ring of small chains: a turn off by half a step or more is the noise of a small
    // chain, while its centre, 180 Å from the axis, still lies at its place. A chain whose centre
    // is moved off its place (along the ring, out from the axis or up it) keeps its turn, which
    // then places it while the others keep their centres' places. Too many chains for every
    // placing to be tried: one of the few offered must be the true one.
    const Eigen::Vector3d axis = Eigen::Vector3d(1.0, 2.0, 2.0) / 3.0;
    const Eigen::Vector3d out = Eigen::Vector3d(2.0, -1.0, 0.0).normalized();  // across the axis
    struct sCase {
        std::vector<int> places;          // true places
        std::vector<double> turnErrors;   // per chain, in steps
        int moved;                        // the chain moved off its place, or -1
        Eigen::Vector3d shift;            // Å: out from the axis, along the ring, up the axis
    };
    const std::vector<double> noisy = {0, 0.6, -0.7, 0.55, 0.8, -0.6, 0.9, -0.65, 0.7, -0.8};
    const std::vector<int> ring = {0, 1, 2, 3, 7, 8, 20, 31, 45, 59};
    const sCase cases[] = {
        {ring, noisy, -1, Eigen::Vector3d::Zero()},
        {ring, {0, 0.6, -0.7, 0.55, 0.1, -0.6, 0.9, -0.65, 0.7, -0.8}, 4, Eigen::Vector3d(0, 14, 0)},
        {ring, {0.1, 0.6, -0.7, 0.55, 0.8, -0.6, 0.9, -0.65, 0.7, -0.8}, 0, Eigen::Vector3d(0, -13, 0)},
        {ring, {0, 0.6, -0.7, 0.55, 0.8, -0.6, 0.2, -0.65, 0.7, -0.8}, 6, Eigen::Vector3d(12, 0, 0)},
        {ring, {0, 0.6, -0.7, 0.55, 0.8, -0.6, 0.9, -0.2, 0.7, -0.8}, 7, Eigen::Vector3d(0, 0, 15)},
    };
    for (const sCase& c : cases) {
        std::vector<double> turns;
        std::vector<cVector3> centres;
        for (std::size_t k = 0; k < c.places.size(); ++k) {
            turns.push_back(c.places[k] + c.turnErrors[k]);
            const Eigen::AngleAxisd turn(2.0 * std::numbers::pi * c.places[k] / 60, axis);
            Eigen::Vector3d p = Eigen::Vector3d(12.0, -7.0, 25.0) + turn * (180.0 * out);
            if (static_cast<int>(k) == c.moved)
                p += c.shift.x() * (turn * out) + c.shift.y() * axis.cross(turn * out) + c.shift.z() * axis;
            centres.emplace_back(p.x(), p.y(), p.z());
        }
        std::vector<cVector3> d1, d2;
        framesOf(turns, 60, axis, d1, d2);
        const std::vector<std::vector<int>> placings =
            ringPlacings(d1.data(), d2.data(), centres.data(), 10.0, 60, static_cast<int>(turns.size()));
        std::vector<int> mirrored;
        for (int place : c.places) mirrored.push_back((60 - place) % 60);
        const bool offered = std::find(placings.begin(), placings.end(), c.places) != placings.end() ||
                             std::find(placings.begin(), placings.end(), mirrored) != placings.end();
        EXPECT_TRUE(offered) << "chain " << c.moved << " moved: " << testing::PrintToString(placings);
        EXPECT_LE(placings.size(), 2u);
    }
}
