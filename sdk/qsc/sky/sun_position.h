#pragma once

namespace quillmark::qmkit::qsc::sky {

/// In degrees; north and east are positive.
struct place_t {
    double latitude, longitude;
};

/// A Gregorian date and a clock time in the zone `gmt` hours east of Greenwich. Surplus days run into the next month.
struct local_time_t {
    int year, month, day, gmt, hour, minute;
};

/// In radians; the azimuth runs from north through east.
struct horizontal_t {
    float azimuth, altitude;
};

/// Where the sun appears from a place on the Earth's surface, without refraction.
horizontal_t sun_position(const place_t& place, const local_time_t& time);

}  // namespace quillmark::qmkit::qsc::sky
