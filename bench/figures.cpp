#include "figures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace lh::bench {

void WriteFigures(const Figures& figures, const std::string& path) {
  std::ofstream file(path);
  for (const auto& [name, value] : figures) {
    file << name << ' ' << value << '\n';
  }
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
}

Figures ReadFigures(const std::string& path) {
  std::ifstream file(path);
  Figures figures;
  std::string name;
  double value = 0;
  while (file >> name >> value) {
    figures[name] = value;
  }
  return figures;
}

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) {
    return 0;
  }
  std::ranges::sort(samples);
  const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
  return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

}  // namespace lh::bench
