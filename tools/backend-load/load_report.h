#pragma once
// Latency and error counts per request kind of a load run, and the report
// bg-backend-load prints.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace backend_load {

class LoadReport {
 public:
  void record(const std::string& kind, double milliseconds, bool ok);
  // The table per kind and the closing line
  // "errors <n> rps <number> p99_ms <number>" (p99 over every kind but "login").
  std::string format(double seconds) const;
  long errors() const;

  // The q-quantile (0..1) of the values, by the nearest rank.
  static double quantile(std::vector<double> values, double q);

 private:
  struct Kind {
    std::vector<double> latencies;
    long errors = 0;
  };
  std::map<std::string, Kind> kinds_;
};

}  // namespace backend_load
