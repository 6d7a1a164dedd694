#pragma once
// Runs numbered jobs in worker processes, each job giving one line of text.
// The game keeps its single instances process-wide, so one game at a time per
// process: workers are forked processes, not threads. A job's line depends on
// its number only, so the results are the same whatever the number of workers.

#include <functional>
#include <string>

using JobFunction = std::function<std::string(size_t job)>;
using JobDone = std::function<void(size_t job, const std::string& line)>;

// Runs jobs 0..count-1 on `workers` processes (1: in this process), calling done
// in this process as each finishes (in finishing order). False (with why) when a
// worker failed; the jobs done are still reported.
bool RunJobs(size_t count, int workers, const JobFunction& job, const JobDone& done,
             std::string& why);
