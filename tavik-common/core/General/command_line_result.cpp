/*
 * Joins exit code and both texts into one prefixed string, keeping any line breaks the texts hold.
 */
#include "tavik-common/core/General/command_line_result.h"

#include "tavik-common/core/Console/log_filters.h"

namespace TavikCommon {

std::string CommandLineResult::ToString() const {
    return std::string(LogFilters::BrasketCommon) + ": Exit Code=" + std::to_string(exitCode) +
           " Output=" + output + " Error=" + error;
}

}  // namespace TavikCommon
