#include "qsc/sky/sun_position.h"

#include <chrono>
#include <cmath>

#include "num/vec3d.h"
#include "sys/numeric.h"

// Lengths are in astronomical units, times in days and angles in radians.

namespace quillmark::qmkit::qsc::sky {
namespace {

using num::vec3d_t;
using std::cos;
using std::sin;
using std::tan;
using sys::radians;

constexpr double pi = sys::pi_v<double>;
constexpr double speed_of_light = 173.1421288;
constexpr double earth_radius = 4.263475935828877e-05;
constexpr double equator_speed = 0.00026861553063795766;
constexpr double cos_obliquity = 0.9174820628405731;
constexpr double sin_obliquity = 0.3977771541526823;

// Julian dates.
constexpr double start_of_1970 = 2440587.5;
constexpr double eve_of_1990 = 2447891.5;
constexpr double j2000 = 2451545;

vec3d_t about_x(vec3d_t v, double c, double s) { return {v.x, c * v.y - s * v.z, s * v.y + c * v.z}; }
vec3d_t about_y(vec3d_t v, double a) { return {cos(a) * v.x + sin(a) * v.z, v.y, cos(a) * v.z - sin(a) * v.x}; }
vec3d_t about_z(vec3d_t v, double a) { return {cos(a) * v.x - sin(a) * v.y, sin(a) * v.x + cos(a) * v.y, v.z}; }

struct motion_t {
    vec3d_t position, velocity;

    friend motion_t operator+(const motion_t& a, const motion_t& b) {
        return {a.position + b.position, a.velocity + b.velocity};
    }
};

/// Osculating elements of the Earth-Moon barycentre, in the ecliptic of J2000.
struct orbit_t {
    double epoch, mean_longitude, perihelion, daily_motion, eccentricity, semi_major_axis, node, inclination;
};

constexpr orbit_t orbit_of_january_1990{2447920.5, 2.2361652304729662, 1.7959891788627171, 0.01720205062878946,
                                        0.0167006, 1.0000029,          6.150540284028017,  2.303834612632515e-05};
constexpr orbit_t orbit_of_august_1990{2448120.5, 5.676603805097665, 1.7976978562004196, 0.0172021291686058,
                                       0.0166744, 0.9999998,         6.173229564303943,  2.1991148575128552e-05};

/// The angle of (x, y), in (0, 2 pi].
double full_circle_angle(double y, double x) {
    const double angle = std::atan2(y, x);
    return angle > 0 ? angle : angle + 2 * pi;
}

double julian_date_of_midnight(const local_time_t& time) {
    using namespace std::chrono;
    const sys_days first = year{time.year} / time.month / 1;
    return start_of_1970 + static_cast<double>(first.time_since_epoch().count()) + (time.day - 1);
}

double centuries_since_j2000(double date) { return (date - j2000) / 36525; }

motion_t barycentre(double date) {
    const bool early = date <= (orbit_of_january_1990.epoch + orbit_of_august_1990.epoch) / 2;
    const orbit_t& orbit = early ? orbit_of_january_1990 : orbit_of_august_1990;
    const double e = orbit.eccentricity;

    // Kepler's equation, by Newton's method.
    const double mean_anomaly = orbit.mean_longitude - orbit.perihelion + orbit.daily_motion * (date - orbit.epoch);
    double anomaly = mean_anomaly;
    for (int i = 0; i < 4; ++i) anomaly += (mean_anomaly + e * sin(anomaly) - anomaly) / (1 - e * cos(anomaly));
    const double rate = orbit.daily_motion / (1 - e * cos(anomaly));

    const double a = orbit.semi_major_axis, b = a * std::sqrt(1 - e * e);
    const auto to_ecliptic = [&](vec3d_t v) {
        v = about_z(v, orbit.perihelion - orbit.node);
        return about_z(about_x(v, cos(orbit.inclination), sin(orbit.inclination)), orbit.node);
    };
    return {to_ecliptic({a * (cos(anomaly) - e), b * sin(anomaly), 0}),
            to_ecliptic(rate * vec3d_t{-a * sin(anomaly), b * cos(anomaly), 0})};
}

/// The Earth's centre as seen from the Sun, in the equatorial frame of J2000.
motion_t earth(double date) {
    const double moon = radians(481268 * centuries_since_j2000(date) + 218);
    const motion_t around_barycentre{about_z({-3.12e-05, 0, 0}, moon), about_z({0, -7.175112633977488e-06, 0}, moon)};
    const auto [position, velocity] = barycentre(date) + around_barycentre;
    return {about_x(position, cos_obliquity, sin_obliquity), about_x(velocity, cos_obliquity, sin_obliquity)};
}

/// The observer as seen from the Earth's centre.
motion_t observer(double latitude, double sidereal_angle) {
    return {about_z(earth_radius * vec3d_t{cos(latitude), 0, sin(latitude)}, sidereal_angle),
            about_z({0, equator_speed * cos(latitude), 0}, sidereal_angle)};
}

/// From the equator of J2000 to that of the date.
vec3d_t precess(vec3d_t v, double date) {
    const double t = centuries_since_j2000(date);
    const double zeta = radians((0.6406161 + 8.39e-05 * t + 5e-06 * t * t) * t);
    const double z = radians((0.6406161 + 0.0003041 * t + 5.1e-06 * t * t) * t);
    const double theta = radians((0.556753 - 0.0001185 * t - 1.16e-05 * t * t) * t);
    return about_z(about_y(about_z(v, zeta), -theta), z);
}

struct equatorial_t {
    double right_ascension, declination;
};

equatorial_t nutate(vec3d_t direction, double date) {
    const double alpha = full_circle_angle(direction.y, direction.x);
    const double delta = std::asin(direction.z / length(direction));

    const double moon_node = radians(318.5 - 0.053 * (date - eve_of_1990));
    const double twice_sun = radians(198.8 + 1.971 * (date - eve_of_1990));
    const double in_longitude = radians(-0.0048 * sin(moon_node) - 0.0004 * sin(twice_sun));
    const double in_obliquity = radians(0.0026 * cos(moon_node) + 0.0002 * cos(twice_sun));
    return {alpha + (cos_obliquity + sin_obliquity * sin(alpha) * tan(delta)) * in_longitude -
                tan(delta) * cos(alpha) * in_obliquity,
            delta + sin_obliquity * cos(alpha) * in_longitude + sin(alpha) * in_obliquity};
}

}  // namespace

horizontal_t sun_position(const place_t& place, const local_time_t& time) {
    const double latitude = radians(place.latitude);
    const double midnight = julian_date_of_midnight(time);
    const double day_fraction = (time.hour - time.gmt + time.minute / 60.0) / 24;
    const double date = midnight + day_fraction;

    const double sidereal_hours = 6.6265313 + 0.0657098243 * (midnight - eve_of_1990) + 24.06570984 * day_fraction;
    const double sidereal_angle = sidereal_hours * pi / 12 + radians(place.longitude);

    const auto [position, velocity] = earth(date) + observer(latitude, sidereal_angle);
    const vec3d_t aberration = length(position) / speed_of_light * velocity;
    const auto [right_ascension, declination] = nutate(precess(aberration - position, date), date);

    const double hour_angle = sidereal_angle - right_ascension;
    const double east = -cos(declination) * sin(hour_angle);
    const double north = cos(latitude) * sin(declination) - sin(latitude) * cos(declination) * cos(hour_angle);
    const double up = sin(latitude) * sin(declination) + cos(latitude) * cos(declination) * cos(hour_angle);
    return {static_cast<float>(full_circle_angle(east, north)),
            static_cast<float>(std::atan2(up, std::hypot(east, north)))};
}

}  // namespace quillmark::qmkit::qsc::sky
