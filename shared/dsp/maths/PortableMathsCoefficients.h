/*
 * Holds the constants for splitting an argument into a power of two and a small remainder, and for
 * the polynomials over that remainder. High and Low pairs add up to one constant with more bits
 * than a double holds.
 */
#pragma once

// Written by scripts/fit-exp-log10; the fits' largest errors:
// P 3.35e-19 of e^r, Q 1.57e-18 of log (1 + f).
namespace kaver::portableMathsCoefficients
{
constexpr double log2e = 0x1.71547652b82fep+0;
// ln2High ends in 11 zero bits, so k * ln2High is exact for a whole k up to 1024.
constexpr double ln2High = 0x1.62e42fefa3800p-1, ln2Low = 0x1.ef35793c76730p-45;
constexpr double expTail[] = { 0x1.5555555555556p-3, 0x1.5555555555555p-5, 0x1.11111111109b5p-7, 0x1.6c16c16c167e2p-10, 0x1.a01a01a7c2efep-13, 0x1.a01a01a47a591p-16, 0x1.71de0db2f6b19p-19, 0x1.27e4e1f7222cbp-22, 0x1.af389ecfc4bb6p-26, 0x1.1f66d948a47e2p-29 };
constexpr double log10Of2High = 0x1.34413509f7800p-2, log10Of2Low = 0x1.fef311f12b358p-46;
constexpr double inverseLn10High = 0x1.bcb7b15200000p-2, inverseLn10Low = 0x1.b9438ca9aadd5p-36;
constexpr double logTail[] = { 0x1.5555555555558p-1, 0x1.99999999952e2p-2, 0x1.2492492df148dp-2, 0x1.c71c62e580091p-3, 0x1.7462b4ab2f3bfp-3, 0x1.39fe606539dedp-3, 0x1.2b584aaee7d80p-3 };
constexpr double sqrt2 = 0x1.6a09e667f3bcdp+0;
constexpr double log10OfSmallestNormal = -0x1.33a7146f72a42p+8;
constexpr double log10OfLargest = 0x1.34413509f79ffp+8;
} // namespace kaver::portableMathsCoefficients
