#include "analysis/least_squares_fit.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/fit_model.h"
#include "analysis/fit_text.h"
#include "plot/drawing_watch.h"
#include "plot/quiet_evaluation.h"

namespace {

using Vector = Eigen::VectorXd;
using Matrix = Eigen::MatrixXd;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A trial point where the model has no value at some x gets residuals this large: its sum of
// squares is far above any real one, so the method takes the step as a failure and shrinks its
// trust region, as it does for any step that makes things worse.
constexpr double undefinedResidual = 1e100;

// The first trust region is this many times the length of the scaled start vector. A bound of
// 100, the usual choice, lets the first step of some models leave the start's neighbourhood for a
// plateau where one parameter no longer matters (1 - exp(-k3*x) with k3 large); 0.1, the low
// end of the usual range, keeps every reference problem on course from both starts.
constexpr double firstStepFactor = 0.1;

// Below this ratio of the smallest to the largest singular value of the Jacobian (its columns
// scaled to length 1) the parameters cannot be told apart. Columns that differ by rounding alone
// (k2*k3*x) give about 1e-14; the worst-conditioned reference problem, Bennett5, 1.8e-5.
constexpr double singularRatio = 1e-9;

// The residual vector and its Jacobian as the solver asks for them.
struct Residuals {
    FitModel& model;
    const FitProblem& problem;
    int m;
    bool stopped = false;      // the watch asked to stop
    bool undefined = false;    // the model had no value where the solver cannot step around it
    bool started = false;      // the start point has been evaluated
    int undefinedPoint = -1;

    int values() const { return m; }

    ParameterValues valuesOf(const Vector& p) const {
        ParameterValues v = problem.start;
        for (size_t j = 0; j < problem.parameters.size(); ++j) v[problem.parameters[j]] = p[static_cast<Eigen::Index>(j)];
        return v;
    }

    // False (and the residuals huge) where the model has no value at some point.
    bool evaluate(const Vector& p, double* out) {
        const bool defined = model.residuals(valuesOf(p), out);
        if (!defined) {
            for (int i = 0; i < m; ++i) out[i] = undefinedResidual;
            undefinedPoint = model.undefinedAt;
        }
        if (drawingCheckpoint(0)) stopped = true;
        return defined;
    }

    int operator()(const Vector& p, Vector& fvec) {
        const bool defined = evaluate(p, fvec.data());
        if (!started) {
            started = true;
            if (!defined) {
                undefined = true;
                return -1;
            }
        }
        return stopped ? -1 : 0;
    }

    // Central differences, each step a representable distance; one-sided next to a point
    // where the model has no value.
    int df(const Vector& p, Matrix& jacobian) {
        return differences(p, jacobian, std::cbrt(std::numeric_limits<double>::epsilon()), true);
    }

    // The Jacobian for the standard errors: each column by Ridders' extrapolation of central
    // differences over shrinking steps, taking the entry of the smallest error estimate. A
    // step relative to the parameter suits a scale parameter but not a location one (a peak at
    // x = 451 of width 4 needs steps far below 451·1e-5), and an ill-conditioned covariance
    // multiplies the error of the differences. Where a step meets a point without a value,
    // the plain differences.
    int accurateJacobian(const Vector& p, Matrix& jacobian) {
        constexpr int levels = 15;
        constexpr double shrink = 1.4, shrink2 = shrink * shrink;
        Vector plus(m), minus(m);
        for (Eigen::Index j = 0; j < p.size(); ++j) {
            std::vector<std::vector<Vector>> table(levels, std::vector<Vector>(levels));
            double h = 0.01 * (p[j] != 0 ? std::fabs(p[j]) : 1.0);
            double bestError = std::numeric_limits<double>::infinity();
            Vector best;
            for (int i = 0; i < levels; ++i, h /= shrink) {
                Vector q = p;
                q[j] = p[j] + h;
                const double up = q[j] - p[j];
                const bool upDefined = evaluate(q, plus.data());
                q[j] = p[j] - h;
                const double down = p[j] - q[j];
                const bool downDefined = evaluate(q, minus.data());
                if (stopped) return -1;
                if (!upDefined || !downDefined) return df(p, jacobian);
                table[0][i] = (plus - minus) / (up + down);
                double factor = shrink2;
                for (int k = 1; k <= i; ++k, factor *= shrink2) {
                    table[k][i] = (table[k - 1][i] * factor - table[k - 1][i - 1]) / (factor - 1);
                    const double size = table[k][i].cwiseAbs().maxCoeff() + std::numeric_limits<double>::min();
                    const double error = std::max((table[k][i] - table[k - 1][i]).cwiseAbs().maxCoeff(),
                                                  (table[k][i] - table[k - 1][i - 1]).cwiseAbs().maxCoeff()) / size;
                    if (error <= bestError) {
                        bestError = error;
                        best = table[k][i];
                    }
                }
                // Higher orders that grow worse: rounding has taken over.
                if (i > 0) {
                    const double size = table[i][i].cwiseAbs().maxCoeff() + std::numeric_limits<double>::min();
                    if ((table[i][i] - table[i - 1][i - 1]).cwiseAbs().maxCoeff() / size >= 2 * bestError) break;
                }
            }
            jacobian.col(j) = best.size() == m ? best : table[0][0];
        }
        return 0;
    }

private:
    // -1: stopped or undefined on both sides of a parameter; -2: a one-sided difference was
    // needed and not allowed.
    int differences(const Vector& p, Matrix& jacobian, double relative, bool oneSidedAllowed) {
        Vector base(m), plus(m), minus(m);
        bool haveBase = false;
        for (Eigen::Index j = 0; j < p.size(); ++j) {
            Vector q = p;
            const double h0 = relative * (p[j] != 0 ? std::fabs(p[j]) : 1.0);
            q[j] = p[j] + h0;
            const double up = q[j] - p[j];
            const bool upDefined = evaluate(q, plus.data());
            q[j] = p[j] - h0;
            const double down = p[j] - q[j];
            const bool downDefined = evaluate(q, minus.data());
            if (stopped) return -1;
            if (upDefined && downDefined) {
                jacobian.col(j) = (plus - minus) / (up + down);
                continue;
            }
            if (!oneSidedAllowed) return -2;
            if (!haveBase) {
                haveBase = evaluate(p, base.data());
                if (!haveBase) {
                    undefined = true;
                    return -1;
                }
            }
            if (upDefined) jacobian.col(j) = (plus - base) / up;
            else if (downDefined) jacobian.col(j) = (base - minus) / down;
            else {
                undefined = true;
                return -1;
            }
        }
        return 0;
    }
};

using Solver = Eigen::LevenbergMarquardt<Residuals, double>;

std::string undefinedReason(const FitProblem& problem, int point, bool atStart) {
    std::string text = "The model has no value at x = ";
    text += point >= 0 && point < static_cast<int>(problem.x.size()) ? shortestDecimal(problem.x[point]) : std::string("?");
    text += atStart ? " with the start values: change them so the model is defined at every data point."
                    : " next to the parameters reached, so the fit cannot go on from there.";
    return text;
}

// The statistics and standard errors at the solution; Singular when the Jacobian's columns
// are dependent, with the parameters that move together named.
void finishResult(const FitProblem& problem, Residuals& residuals, const Vector& p, FitResult& result) {
    const int n = static_cast<int>(problem.x.size());
    const int count = static_cast<int>(p.size());
    Vector r(n);
    residuals.evaluate(p, r.data());
    long double rss = 0, mean = 0, total = 0;
    for (int i = 0; i < n; ++i) rss += static_cast<long double>(r[i]) * r[i];
    for (int i = 0; i < n; ++i) mean += problem.y[i];
    mean /= n;
    for (int i = 0; i < n; ++i) total += (problem.y[i] - mean) * (problem.y[i] - mean);
    result.rss = static_cast<double>(rss);  // beyond the double's range for data near 1E+200: an infinity
    // The norm without squares, so that it stays finite whenever the residuals are.
    result.residualSd = r.stableNorm() / std::sqrt(static_cast<double>(n - count));
    result.rSquared = total > 0 ? static_cast<double>(1 - rss / total) : nan;
    result.points = n;
    result.values = residuals.valuesOf(p);
    for (int j = 0; j < count; ++j) result.parameters.push_back(FittedParameter{problem.parameters[j], p[j], nan});
    if (result.stop == FitStop::Stopped || result.stop == FitStop::ModelUndefined) return;

    Matrix jacobian(n, count);
    if (residuals.accurateJacobian(p, jacobian) < 0) {
        result.stop = residuals.stopped ? FitStop::Stopped : FitStop::ModelUndefined;
        result.reason = residuals.stopped ? "" : undefinedReason(problem, residuals.undefinedPoint, false);
        return;
    }
    Vector scale = jacobian.colwise().norm();
    for (int j = 0; j < count; ++j) {
        if (scale[j] == 0 || !std::isfinite(scale[j])) {
            result.stop = FitStop::Singular;
            result.reason = std::string("The model does not change with ") + fitParameterName(problem.parameters[j]) +
                            " at the data: it cannot be fitted.";
            return;
        }
    }
    Matrix scaled = jacobian * scale.cwiseInverse().asDiagonal();
    Eigen::JacobiSVD<Matrix> svd(scaled, Eigen::ComputeThinV);
    const Vector& sigma = svd.singularValues();
    if (!(sigma[count - 1] > singularRatio * sigma[0])) {
        // The parameters that make up the direction the data cannot see.
        const Vector v = svd.matrixV().col(count - 1);
        std::string names;
        int named = 0;
        for (int j = 0; j < count; ++j) {
            if (std::fabs(v[j]) < 0.1) continue;
            if (named > 0) names += ", ";
            names += fitParameterName(problem.parameters[j]);
            ++named;
        }
        const size_t comma = names.rfind(", ");
        if (comma != std::string::npos) names.replace(comma, 2, " and ");
        result.stop = FitStop::Singular;
        result.reason = named > 1 ? "The model is singular: " + names +
                                        " act only together at the data (as a product or sum would), so they cannot be fitted apart."
                                  : "The model is singular: it does not change with " + names + " at the data.";
        return;
    }
    // (J^T J)^-1 = S^-1 V diag(1/sigma^2) V^T S^-1; the covariance is that times the residual variance.
    const Matrix vs = svd.matrixV() * sigma.cwiseInverse().asDiagonal();
    const Matrix product = scale.cwiseInverse().asDiagonal() * (vs * vs.transpose()) * scale.cwiseInverse().asDiagonal();
    // Symmetric to the bit, whatever the rounding (into a new matrix: in place, the transpose
    // would read entries already overwritten).
    const Matrix covariance = (product + product.transpose()) / 2;
    // The correlations come from the unscaled matrix: they do not depend on the residual
    // variance, and stay defined for a fit through every point (RSS 0).
    result.correlation.assign(count, std::vector<double>(count, 0));
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        result.parameters[i].error = std::sqrt(covariance(i, i)) * result.residualSd;
        finite = finite && std::isfinite(result.parameters[i].error);
        for (int j = 0; j < count; ++j) {
            const double d = std::sqrt(covariance(i, i)) * std::sqrt(covariance(j, j));
            result.correlation[i][j] = i == j ? 1 : d > 0 ? covariance(i, j) / d : 0;
            finite = finite && std::isfinite(result.correlation[i][j]);
        }
    }
    if (!finite) {
        // A covariance beyond the double's range (columns of the Jacobian near 1E-300): the
        // errors are unknown, and said to be.
        for (FittedParameter& parameter : result.parameters) parameter.error = nan;
        result.correlation.clear();
        if (result.reason.empty()) result.reason = "The standard errors are beyond the range of a double.";
    }
}

}  // namespace

namespace {

// The method stops where its own differences make the gradient vanish; their error moves that
// point a little off the minimum (the more, the larger the residuals and the worse the
// conditioning). A few Gauss-Newton steps with the extrapolated Jacobian take it the rest of
// the way, each kept only when it does not raise the sum of squares.
void polish(Residuals& residuals, Vector& p) {
    constexpr int steps = 3;
    constexpr double flatRss = 1e-13;
    const int n = residuals.m;
    Vector r(n), trial(n);
    if (!residuals.evaluate(p, r.data())) return;
    double rss = r.squaredNorm();
    Matrix jacobian(n, p.size());
    double lastSize = std::numeric_limits<double>::infinity();
    for (int i = 0; i < steps; ++i) {
        if (residuals.accurateJacobian(p, jacobian) < 0 || residuals.stopped) return;
        const Vector step = jacobian.colPivHouseholderQr().solve(-r);
        if (!step.allFinite()) return;
        const Vector next = p + step;
        if (!residuals.evaluate(next, trial.data())) return;
        // Near the minimum the sum of squares is flat to rounding: a step that raises it by no
        // more than that is still a step toward the minimum, so long as the steps shrink.
        const double nextRss = trial.squaredNorm();
        const double size = (step.array() / (p.array().abs() + std::numeric_limits<double>::min())).abs().maxCoeff();
        if (!(nextRss <= rss * (1 + flatRss)) || !(size < lastSize)) return;
        lastSize = size;
        const bool moved = (next - p).cwiseAbs().maxCoeff() > 0;
        p = next;
        r = trial;
        rss = nextRss;
        if (!moved) return;
    }
}

}  // namespace

const char* fitStopName(FitStop stop) {
    switch (stop) {
        case FitStop::Converged: return "converged";
        case FitStop::NoFurtherImprovement: return "no further improvement";
        case FitStop::Singular: return "singular";
        case FitStop::IterationLimit: return "iteration limit";
        case FitStop::ModelUndefined: return "model undefined at the data";
        case FitStop::Stopped: break;
    }
    return "stopped";
}

FitResult fitLeastSquares(const FitProblem& problem) {
    QuietEvaluation quiet;
    FitModel model(problem);
    const int n = static_cast<int>(problem.x.size());
    const int count = static_cast<int>(problem.parameters.size());
    Residuals residuals{model, problem, n};
    Vector p(count);
    for (int j = 0; j < count; ++j) p[j] = problem.start[problem.parameters[j]];

    FitResult result;
    expectDrawingSamples(fitIterationLimit);
    Solver solver(residuals);
    solver.parameters.ftol = fitTolerance;
    solver.parameters.xtol = fitTolerance;
    solver.parameters.gtol = 0;
    solver.parameters.factor = firstStepFactor;
    solver.parameters.maxfev = 20 * fitIterationLimit;
    namespace Space = Eigen::LevenbergMarquardtSpace;
    Space::Status status = solver.minimizeInit(p);
    if (status == Space::NotStarted) {
        do {
            status = solver.minimizeOneStep(p);
            ++result.iterations;
            if (drawingCheckpoint(1)) residuals.stopped = true;
        } while (status == Space::Running && !residuals.stopped && result.iterations < fitIterationLimit);
    }
    if (residuals.stopped) {
        result.stop = FitStop::Stopped;
        result.reason = "The fit was stopped.";
    } else if (residuals.undefined) {
        result.stop = FitStop::ModelUndefined;
        result.reason = undefinedReason(problem, residuals.undefinedPoint, result.iterations == 0);
    } else {
        switch (status) {
            case Space::RelativeReductionTooSmall:
            case Space::RelativeErrorTooSmall:
            case Space::RelativeErrorAndReductionTooSmall:
            case Space::CosinusTooSmall: result.stop = FitStop::Converged; break;
            case Space::FtolTooSmall:
            case Space::XtolTooSmall:
            case Space::GtolTooSmall:
                result.stop = FitStop::NoFurtherImprovement;
                result.reason = "No step lowers the sum of squares any further at the double's precision.";
                break;
            default:
                result.stop = FitStop::IterationLimit;
                result.reason = "The fit reached its limit of " + std::to_string(fitIterationLimit) + " iterations.";
                break;
        }
    }
    if (result.stop == FitStop::Converged || result.stop == FitStop::NoFurtherImprovement) polish(residuals, p);
    finishResult(problem, residuals, p, result);
    return result;
}
