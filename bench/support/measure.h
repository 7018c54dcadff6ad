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

/// Gives one `name value` line to the figures with which the `bench` target ends; a program that is run on
/// its own prints it.
void report(const std::string& name, double value);

/// Ends the program with a failure unless the measured work gave the right result.
void require(bool condition, const std::string& what);

}  // namespace bench
