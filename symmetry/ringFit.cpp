// Rings fitted to chain centres. The chains' angles meet only through the ring's centre and
// start, so the normal equations are solved with each angle eliminated (a Schur complement on
// the four unknowns the chains share).
#include "symmetry/ringFit.h"

#include <cmath>

namespace {

Eigen::Matrix2d planeRotation(double angle) {
    Eigen::Matrix2d r;
    r << std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle);
    return r;
}

// d/dphi R(phi) = R(phi + pi / 2) = Q R(phi).
Eigen::Matrix2d quarterTurn() {
    Eigen::Matrix2d q;
    q << 0.0, -1.0, 1.0, 0.0;
    return q;
}

// The shared unknowns (c, s) as one vector; a chain's residual is y - [I R] (c, s).
Eigen::Matrix<double, 2, 4> sharedJacobian(double angle) {
    Eigen::Matrix<double, 2, 4> j;
    j << Eigen::Matrix2d::Identity(), planeRotation(angle);
    return j;
}

double cost(const std::vector<Eigen::Vector2d>& y, const std::vector<double>& theta, double w2,
            const sRingFit& fit) {
    double sum = 0.0;
    for (std::size_t k = 0; k < y.size(); ++k)
        sum += ringResidual(fit, y[k], fit.angles[k]).squaredNorm() + w2 * std::pow(fit.angles[k] - theta[k], 2);
    return sum;
}

}  // namespace

Eigen::Vector2d ringResidual(const sRingFit& fit, const Eigen::Vector2d& y, double angle) {
    return y - fit.centre - planeRotation(angle) * fit.start;
}

sRingFit fitRingAtAngles(const std::vector<Eigen::Vector2d>& y, const std::vector<double>& phi,
                         const std::vector<bool>& used) {
    Eigen::Matrix4d normal = Eigen::Matrix4d::Zero();
    Eigen::Vector4d rhs = Eigen::Vector4d::Zero();
    for (std::size_t k = 0; k < y.size(); ++k) {
        if (!used[k]) continue;
        const Eigen::Matrix<double, 2, 4> j = sharedJacobian(phi[k]);
        normal += j.transpose() * j;
        rhs += j.transpose() * y[k];
    }
    sRingFit fit;
    fit.angles = phi;
    const Eigen::FullPivLU<Eigen::Matrix4d> lu(normal);
    if (lu.rank() < 4) return fit;
    const Eigen::Vector4d shared = lu.solve(rhs);
    fit.centre = shared.head<2>();
    fit.start = shared.tail<2>();
    return fit;
}

sRingFit fitRing(const std::vector<Eigen::Vector2d>& y, const std::vector<double>& theta, double w2) {
    const std::size_t a = y.size();
    sRingFit fit = fitRingAtAngles(y, theta, std::vector<bool>(a, true));
    double current = cost(y, theta, w2, fit);
    const Eigen::Matrix2d quarter = quarterTurn();
    for (int iteration = 0; iteration < 100; ++iteration) {
        Eigen::Matrix4d schur = Eigen::Matrix4d::Zero();
        Eigen::Vector4d rhs = Eigen::Vector4d::Zero();
        std::vector<Eigen::Vector4d> coupling(a);
        std::vector<double> gradient(a), curvature(a);
        for (std::size_t k = 0; k < a; ++k) {
            // Residual r = y - c - R s: dr/d(c, s) = -J, dr/dphi = -Q R s.
            const Eigen::Matrix<double, 2, 4> j = sharedJacobian(fit.angles[k]);
            const Eigen::Vector2d jphi = quarter * planeRotation(fit.angles[k]) * fit.start;
            const Eigen::Vector2d r = ringResidual(fit, y[k], fit.angles[k]);
            coupling[k] = j.transpose() * jphi;
            gradient[k] = -jphi.dot(r) + w2 * (fit.angles[k] - theta[k]);
            curvature[k] = jphi.squaredNorm() + w2;
            schur += j.transpose() * j - coupling[k] * coupling[k].transpose() / curvature[k];
            rhs += j.transpose() * r + coupling[k] * gradient[k] / curvature[k];
        }
        const Eigen::FullPivLU<Eigen::Matrix4d> lu(schur);
        if (lu.rank() < 4) break;
        const Eigen::Vector4d dShared = lu.solve(rhs);
        std::vector<double> dphi(a);
        double largest = 0.0;
        for (std::size_t k = 0; k < a; ++k) {
            dphi[k] = -(gradient[k] + coupling[k].dot(dShared)) / curvature[k];
            largest = std::max(largest, std::abs(dphi[k]));
        }

        bool lowered = false;
        for (double step = 1.0; step > 1e-6 && !lowered; step *= 0.5) {
            sRingFit trial = fit;
            trial.centre += step * dShared.head<2>();
            trial.start += step * dShared.tail<2>();
            for (std::size_t k = 0; k < a; ++k) trial.angles[k] += step * dphi[k];
            const double trialCost = cost(y, theta, w2, trial);
            if (trialCost < current) {
                fit = std::move(trial);
                current = trialCost;
                lowered = true;
            }
        }
        if (!lowered || largest < 1e-12) break;
    }
    return fit;
}
