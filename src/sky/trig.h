// Fixed-point trigonometry: sines in units of 1/32514, angles in centidegrees,
// from two tables loaded at start-up.
#pragma once
#include <cstdint>

constexpr int16_t trig_unit = 32514;  // the integer that stands for 1.0
constexpr int sine_entries = 9010;
constexpr int arcsine_entries = 16400;

// ---- tables ----
// Entry k (0..9000): sine of k centidegrees in trig_units; 9001..9009 loaded, never read.
extern int16_t sine_table[sine_entries];
// Entry k: arcsine of 2k / 32514 in centidegrees; 9000 from entry 16257 on.
extern int16_t arcsine_table[arcsine_entries];

// Fills both tables from "stav.dat" and "astav.dat". Every byte that cannot
// be read (a short or missing file) is taken as 0xFF. Returns 1 when both
// files held every byte, else 0.
int load_trig_tables();
// Sine of a (centidegrees, -18000..18000; other angles are folded into that range).
int16_t isin(int16_t a);
// Cosine of a, likewise.
int16_t icos(int16_t a);
// Arcsine of x / 32514 in centidegrees, -9000..9000; reads entry ceil(|x| / 2).
int16_t iasin(int16_t x);
// Arccosine of x / 32514 in centidegrees, 0..18000; reads entry floor(|x| / 2).
int16_t iacos(int16_t x);
// p / 32514 rounded as (p >> 15) + 2 * ((p >> 15) >> 8); p is a product of two
// trig_unit values (or a sum of two such), |p| below 2^30.
int16_t fx_product(int32_t p);
