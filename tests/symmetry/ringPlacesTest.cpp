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
            ringPlacings(d1.data(), d2.data(), nullptr, c.order, static_cast<int>(c.turns.size())).front();
        // The sense about the axis is the places' own choice: either that of the turns or the
        // opposite one, for every chain alike.
        std::vector<int> mirrored;
        for (int place : c.places) mirrored.push_back((c.order - place) % c.order);
        EXPECT_TRUE(places == c.places || places == mirrored) << "c" << c.order << " turn " << c.turns[1];
    }
}

TEST(RingPlaces, FewChainsAreOfferedThePlacingsWithinTwoPlacesOfTheirTurns) {
    // Five chains of a C60 whose turns are off by up to two and a half steps: the true placing is
    // among those offered, so that the fit can find it; every placing at all for two chains.
    const Eigen::Vector3d axis = Eigen::Vector3d(2.0, -1.0, 2.0) / 3.0;
    struct sCase {
        std::vector<int> places;
        std::vector<double> turnErrors;  // in steps
        std::size_t count;               // placings offered, at most
    };
    const sCase cases[] = {
        {{0, 5, 9, 30, 44}, {0, 2.2, -1.8, 0.4, -2.4}, 625},
        {{0, 17}, {0, 3.4}, 59},
    };
    for (const sCase& c : cases) {
        std::vector<double> turns;
        for (std::size_t k = 0; k < c.places.size(); ++k) turns.push_back(c.places[k] + c.turnErrors[k]);
        std::vector<cVector3> d1, d2;
        framesOf(turns, 60, axis, d1, d2);
        const std::vector<std::vector<int>> placings =
            ringPlacings(d1.data(), d2.data(), nullptr, 60, static_cast<int>(turns.size()));
        std::vector<int> backward;
        for (int place : c.places) backward.push_back((60 - place) % 60);
        EXPECT_TRUE(std::find(placings.begin(), placings.end(), c.places) != placings.end() ||
                    std::find(placings.begin(), placings.end(), backward) != placings.end())
            << placings.size() << " placings";
        EXPECT_LE(placings.size(), c.count);
    }
}

TEST(RingPlaces, CentresOnOneRingPlaceChainsWhereTheTurnsCannot) {
    // A wide ring of small chains: a turn off by half a step or more is the noise of a small
    // chain, while its centre, 180 Å from the axis, still lies at its place, around the ring or
    // on a short arc of it. Too many chains for every placing to be tried: the true one must be
    // among the two offered.
    const Eigen::Vector3d axis = Eigen::Vector3d(1.0, 2.0, 2.0) / 3.0;
    const Eigen::Vector3d out = Eigen::Vector3d(2.0, -1.0, 0.0).normalized();  // across the axis
    struct sCase {
        int order;
        std::vector<int> places;         // true places
        std::vector<double> turnErrors;  // per chain, in steps
    };
    const sCase cases[] = {
        {60, {0, 1, 2, 3, 7, 8, 20, 31, 45, 59}, {0, 0.6, -0.7, 0.55, 0.8, -0.6, 0.9, -0.65, 0.7, -0.8}},
        {60, {12, 13, 14, 15, 16, 17, 18, 19}, {0, -0.6, 0.7, -0.55, 0.8, 0.6, -0.9, 0.65}},
        {30, {0, 2, 3, 5, 8, 13, 21, 22, 25}, {0.3, -0.6, 0.7, -0.55, 0.8, 0.6, -0.9, 0.65, -0.7}},
    };
    for (const sCase& c : cases) {
        std::vector<double> turns;
        std::vector<cVector3> centres;
        for (std::size_t k = 0; k < c.places.size(); ++k) {
            turns.push_back(c.places[k] + c.turnErrors[k]);
            const Eigen::AngleAxisd turn(2.0 * std::numbers::pi * c.places[k] / c.order, axis);
            const Eigen::Vector3d p = Eigen::Vector3d(12.0, -7.0, 25.0) + turn * (180.0 * out);
            centres.emplace_back(p.x(), p.y(), p.z());
        }
        std::vector<cVector3> d1, d2;
        framesOf(turns, c.order, axis, d1, d2);
        const std::vector<std::vector<int>> placings =
            ringPlacings(d1.data(), d2.data(), centres.data(), c.order, static_cast<int>(turns.size()));
        // From the first chain, in either sense.
        std::vector<int> forward, backward;
        for (int place : c.places) {
            forward.push_back((place - c.places[0] + c.order) % c.order);
            backward.push_back((c.order - forward.back()) % c.order);
        }
        const bool offered = std::find(placings.begin(), placings.end(), forward) != placings.end() ||
                             std::find(placings.begin(), placings.end(), backward) != placings.end();
        EXPECT_TRUE(offered) << "c" << c.order << ": " << testing::PrintToString(placings);
        EXPECT_LE(placings.size(), 2u);
    }
}
