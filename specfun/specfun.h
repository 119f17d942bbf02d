#pragma once

// The special functions behind the factorial operator and the gamma and elliptic built-ins.
// Pure functions of doubles: no state, no messages, no error flag; range checks are the
// callers' job. Elliptic routines take the modulus k (not m = k²) and work in radians.

#include "specfun/elliptic_e.h"
#include "specfun/elliptic_ec.h"
#include "specfun/elliptic_f.h"
#include "specfun/elliptic_k.h"
#include "specfun/factorial.h"
#include "specfun/gamma_function.h"
#include "specfun/jacobi.h"
#include "specfun/landen.h"

double gammaFunction(double x);
double factorial(double x);
double landenModulus(double k);
double nearestPiMultiple(double phi);
double landenAmplitude(double phi, double k);
double jacobiSn(double u, double k);
double jacobiCn(double u, double k);
double jacobiDn(double u, double k);
double ellipticF(double phi, double k);
double ellipticK(double k);
double ellipticE(double phi, double k);
double ellipticEc(double k);
