#pragma once

// The descending Landen (Gauss) transformation that all elliptic routines rest on.

// The modulus after one descending step: (1 − k') / (1 + k'), k' = √(1 − k²).
double landenModulus(double k);

// The whole number n (as a double) whose nπ is nearest to phi, ties going upwards.
double nearestPiMultiple(double phi);

// The amplitude that belongs to phi after one step of the modulus k.
double landenAmplitude(double phi, double k);
