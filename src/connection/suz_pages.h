#pragma once

// The pages of the national-system window, in the order its tabs stand.
enum SuzPage { kPageGis = 0, kPageSuz = 1, kPageEdo = 2, kPageReport = 3 };
