// A ring fitted to the centres of chains in the plane across its axis: where its centre lies,
// where its first place lies, and at what angle each chain stands around it.
#pragma once

#include <Eigen/Dense>
#include <vector>

struct sRingFit {
    Eigen::Vector2d centre = Eigen::Vector2d::Zero();  // the ring's centre
    Eigen::Vector2d start = Eigen::Vector2d::Zero();   // from the centre to the angle 0
    std::vector<double> angles;                        // per chain, radians
};

// The centre c, start s and angles phi_k that minimise
//     sum_k |y_k - c - R(phi_k) s|^2 + w2 sum_k (phi_k - theta_k)^2,
// y_k the chains' centres in the plane and theta_k the angles their turns tell (w2 > 0, in Å^2
// per radian^2). Gauss-Newton from phi = theta; a step costs O(chains).
sRingFit fitRing(const std::vector<Eigen::Vector2d>& y, const std::vector<double>& theta, double w2);

// The centre and start that minimise sum_k |y_k - c - R(phi_k) s|^2 over the chains of `used`
// for the angles phi given (linear least squares); `angles` of the result is phi.
sRingFit fitRingAtAngles(const std::vector<Eigen::Vector2d>& y, const std::vector<double>& phi,
                         const std::vector<bool>& used);

// The vector to y from the fitted ring's point at the chain's angle.
Eigen::Vector2d ringResidual(const sRingFit& fit, const Eigen::Vector2d& y, double angle);
