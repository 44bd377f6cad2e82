#pragma once

namespace info {
} // namespace info
