/*
 * Test support for running another program with its standard input and output on pipes, reading
 * its output line by line with deadlines, and ending it. `ChildProcess` starts the program with
 * posix_spawnp and keeps `pid_` until the child is reaped, then sets it to -1 and keeps the result
 * in `status_`. `running`, `wait` and `stop` are the only places that reap, and each later call
 * then returns the stored status. The destructor kills and reaps a child that is still known and
 * closes both pipes. `environmentWith` builds an environment for `Options::environment`, and
 * `eventually` polls a condition until a limit.
 */
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment, read by environmentWith and passed to posix_spawnp when no environment
// is given.
extern char** environ;

namespace session::testing_support {

// The environment of this process with some variables replaced or added ("NAME=value").
inline std::vector<std::string> environmentWith(const std::vector<std::string>& replaced) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        // A name is everything before the first '='; an entry without '=' counts whole as its
        // name.
        const std::string name = variable.substr(0, variable.find('='));
        bool keep = true;
        for (const std::string& r : replaced) {
            // An entry is dropped when any replacement has the same name.
            keep = keep && r.substr(0, r.find('=')) != name;
        }
        if (keep) {
            result.push_back(variable);
        }
    }
    // Replacements are appended, so "TMPDIR=" sets the variable to empty instead of removing it;
    // for example PATH=/bin and TMPDIR=/tmp with {"TMPDIR="} give PATH=/bin, TMPDIR=.
    result.insert(result.end(), replaced.begin(), replaced.end());
    return result;
}

// A child program with its standard input and output on pipes; killed and reaped when dropped.
class ChildProcess {
public:
    struct Options {
        std::optional<std::vector<std::string>> environment; // none: this process's
        bool quietErrors = false;                            // standard error to /dev/null
    };

    ChildProcess(const std::vector<std::string>& arguments, const Options& options) {
        int input[2];
        int output[2];
        // O_CLOEXEC keeps the pipe ends out of the child; only the copies made by dup2 on standard
        // input and output survive exec.
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        if (options.quietErrors) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        // The pointers point into the strings of arguments, which outlive the spawn call.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        if (options.environment) {
            for (const std::string& variable : *options.environment) {
                envp.push_back(const_cast<char*>(variable.c_str()));
            }
            envp.push_back(nullptr);
        }
        // posix_spawnp searches PATH for argv[0] and returns an error number instead of setting
        // errno, which is why failed goes to strerror.
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(),
                                        options.environment ? envp.data() : environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes the child's ends so that readLine sees end of output when the child
        // exits, and the child sees end of input after closeInput.
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(failed));
        }
    }

    // SIGKILL then wait, so no child outlives a test, even one that failed an assertion.
    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        closeInput();
        close(output_);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The next line the child writes, without its line feed; none on end of output or timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        // One deadline covers the whole line, not each byte.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string line;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{output_, POLLIN, 0};
            // poll gives 0 on timeout and below 0 on error; either way a partly read line is
            // dropped.
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            char c = 0;
            // Reads one byte at a time so nothing after the line feed is taken from the pipe,
            // since no buffer is kept between calls; 0 means the child closed its output.
            if (read(output_, &c, 1) != 1) {
                return std::nullopt;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }

    // Closing the write end gives the child end of input; input_ set to -1 makes repeat calls and
    // the destructor harmless.
    void closeInput() {
        if (input_ >= 0) {
            close(input_);
            input_ = -1;
        }
    }

    // No-op once the child is reaped, so a later process that reuses the number is never
    // signalled.
    void signal(int number) const {
        if (pid_ > 0) {
            ::kill(pid_, number);
        }
    }

    // False once the child has ended (reaped here or not).
    bool running() {
        if (pid_ <= 0) {
            return false;
        }
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the child still runs.
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        if (ended == pid_) {
            pid_ = -1;
            // A normal exit keeps its code, and a signal gives 128 plus its number, for example
            // 137 for SIGKILL.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return pid_ > 0;
    }

    // Asks the child to end (SIGTERM) and kills it when it has not after `grace`; its status.
    int stop(std::chrono::milliseconds grace) {
        signal(SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        // Polls every 20 ms until the child ends or grace has passed.
        while (running() && std::chrono::steady_clock::now() < deadline) {
            usleep(20 * 1000);
        }
        // If the child already ended, running() reaped it and this SIGKILL does nothing.
        signal(SIGKILL);
        return wait();
    }

    // Waits for the end: the exit status, or 128 + the signal that ended it.
    int wait() {
        // Already reaped: returns the stored status again.
        if (pid_ <= 0) {
            return status_;
        }
        int status = 0;
        // Retries when a signal interrupts the wait.
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int status_ = -1;
};

// Polls `condition` until it holds or `limit` has passed.
template <typename Condition> bool eventually(Condition condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The condition is checked before the deadline, so it runs at least once even with a zero
        // limit; between checks it sleeps 50 ms.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        usleep(50 * 1000);
    }
}

} // namespace session::testing_support
