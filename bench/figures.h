#pragma once

#include <map>
#include <string>
#include <vector>

namespace lh::bench {

/// What one run of a measurement found, by name: the figures that a child process hands back to the benchmarks.
using Figures = std::map<std::string, double>;

void WriteFigures(const Figures& figures, const std::string& path);
Figures ReadFigures(const std::string& path);

/// The value below which that share of the samples lie; the samples need not be sorted.
double Percentile(std::vector<double> samples, double share);

}  // namespace lh::bench
