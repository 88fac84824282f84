/*
 * Gathers latencies and failures by kind of request and turns them into a text table. record fills
 * the map that format and errors read. Nothing locks that map, so the calls must not overlap
 * between threads. Each latency is kept, because a quantile needs the sorted values, and memory
 * grows with the length of the run.
 */
#include "load_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace backend_load {

void LoadReport::record(const std::string& kind, double milliseconds, bool ok) {
  Kind& k = kinds_[kind];
  k.latencies.push_back(milliseconds);
  if (!ok) ++k.errors;
}

long LoadReport::errors() const {
  long total = 0;
  for (const auto& [name, kind] : kinds_) total += kind.errors;
  return total;
}

double LoadReport::quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank, counted from 1: for 100 values and q = 0.99 it is 99, so index 98.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

std::string LoadReport::format(double seconds) const {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "%-18s %9s %9s %9s %9s %7s\n", "kind", "requests", "rps", "p50_ms", "p99_ms",
                "errors");
  out += line;
  std::vector<double> all;
  std::size_t requests = 0;
  for (const auto& [name, kind] : kinds_) {
    requests += kind.latencies.size();
    // Logins still count in the requests and errors of the closing line.
    if (name != "login") all.insert(all.end(), kind.latencies.begin(), kind.latencies.end());
    std::snprintf(line, sizeof line, "%-18s %9zu %9.1f %9.2f %9.2f %7ld\n", name.c_str(), kind.latencies.size(),
                  static_cast<double>(kind.latencies.size()) / seconds, quantile(kind.latencies, 0.5),
                  quantile(kind.latencies, 0.99), kind.errors);
    out += line;
  }
  std::snprintf(line, sizeof line, "errors %ld rps %.1f p99_ms %.2f\n", errors(),
                static_cast<double>(requests) / seconds, quantile(all, 0.99));
  out += line;
  return out;
}

}  // namespace backend_load
