#pragma once

#include <functional>
#include <string>

namespace bench {

/// The processor time that `work` takes, in seconds: the best of several runs, so that a busy machine does
/// not distort it. `prepare` runs before each of them and is not counted. The timing is logged under `name`.
double cpu_seconds(const std::string& name, const std::function<void()>& work,
                   const std::function<void()>& prepare = {}, int runs = 9);

/// The same in time that passes, for work that is done by another process too, such as a database server.
double wall_seconds(const std::string& name, const std::function<void()>& work,
                    const std::function<void()>& prepare = {}, int runs = 9);

/// How many times the processor time of `work` is that of `yardstick`. On a busy machine the same code takes
/// up to twice the processor time on one processor as on another, and from one moment to the next, so the two
/// take turns: one run of each to a pair, each first in every other pair. The figure is the median of the
/// pairs' ratios, which a pair that the machine slowed on one side moves little. Each runs once before,
/// unmeasured. `prepare` runs before each run of `work` and is not counted. The timings are logged under
/// `name`.
double cpu_ratio(const std::string& name, const std::function<void()>& work,
                 const std::function<void()>& yardstick, const std::function<void()>& prepare = {},
                 int pairs = 31);

/// The same in time that passes, for work that is done by another process too, such as a database server.
double wall_ratio(const std::string& name, const std::function<void()>& work,
                  const std::function<void()>& yardstick, const std::function<void()>& prepare = {},
                  int pairs = 31);

/// Gives one `name value` line to the figures with which the `bench` target ends; a program that is run on
/// its own prints it.
void report(const std::string& name, double value);

/// Ends the program with a failure unless the measured work gave the right result.
void require(bool condition, const std::string& what);

}  // namespace bench
