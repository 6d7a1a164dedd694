#pragma once
// The default text form of a float: a whole number shows without decimals
// ("100"), any other value as the shortest text that reads back as the same
// float ("99.4").

#include <string>

std::string TextForm(float value);
