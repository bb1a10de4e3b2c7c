// SPDX-License-Identifier: MIT
// An environment variable set or unset for as long as a test needs it.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace galton::testing {

// Sets (or, given nothing, unsets) an environment variable for the test's duration.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (wasSet_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

}  // namespace galton::testing
