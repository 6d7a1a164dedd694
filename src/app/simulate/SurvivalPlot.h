#pragma once
// The survival plot: the share of runs still alive against time in play, one
// line per delay, with the times the levels switched marked.

#include <string>
#include <vector>

#include "app/simulate/RunRecord.h"

// A self-contained SVG document; capSeconds is the longest a run could last.
std::string SurvivalSvg(const std::vector<RunRecord>& runs, double capSeconds);
