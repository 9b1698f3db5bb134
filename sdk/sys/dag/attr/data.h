#pragma once

#include <string_view>

#include "sys/base.h"
#include "sys/vec.h"

namespace quillmark::qmkit::sys::dag::attr {

struct desc_t;

/// The value of an attribute, which can be read and written in five forms. Every setter clamps to the declared range
/// and answers whether the stored value changed. The conversions given here lead from each form to the next finer one.
class data_c : public xclass_c<base_c, cid::dag_attr> {
public:
    virtual bool reset() = 0;
    /// Does nothing unless the minimum lies below the maximum.
    virtual void clamp() {}
    /// Moves a number by spinner steps.
    virtual bool step(i32) { return false; }

    virtual bool set_bool(bool value) { return set_int(value); }
    virtual bool set_int(i32 value) { return set_real(static_cast<float>(value)); }
    virtual bool set_real(float value) = 0;
    virtual bool set_text(std::wstring_view text) = 0;
    virtual bool set_vec3(vec3_t value) { return set_real(value.x); }

    virtual bool get_bool() const { return get_real() != 0; }
    virtual i32 get_int() const { return saturate_cast<i32>(get_real()); }
    virtual float get_real() const = 0;
    virtual vec3_t get_vec3() const { return vec3_t::all(get_real()); }
    /// The form in which values are stored and compared: reals have three decimals.
    virtual wstring_c get_text() const = 0;
    virtual wstring_c default_text() const = 0;
};

/// A value at its default; null for the kinds that have none.
owned<data_c> make_value(const desc_t& desc);

/// What a declaration fixes about a number.
template <class T>
struct xlimits_t {
    T initial{}, min{}, max{}, step{1};
};

class TYPE_BOOL_c : public xclass_c<data_c, cid::attr_bool> {
public:
    explicit TYPE_BOOL_c(const desc_t& desc);

    bool reset() override { return set_bool(default_); }
    bool set_bool(bool value) override { return std::exchange(value_, value) != value; }
    bool set_int(i32 value) override { return set_bool(value != 0); }
    bool set_real(float value) override { return set_bool(value != 0); }
    bool set_text(std::wstring_view text) override;
    float get_real() const override { return value_; }
    wstring_c get_text() const override;
    wstring_c default_text() const override;

    bool default_value() const { return default_; }

private:
    bool value_;
    bool default_;
};

class TYPE_INT32_c : public xclass_c<data_c, cid::attr_int32> {
public:
    explicit TYPE_INT32_c(const desc_t& desc);

    bool reset() override { return set_int(limits_.initial); }
    void clamp() override;
    bool step(i32 count) override { return set_int(saturate_cast<i32>(value_ + i64{count} * limits_.step)); }
    bool set_int(i32 value) override;
    bool set_real(float value) override { return set_int(saturate_cast<i32>(value)); }
    bool set_text(std::wstring_view text) override;
    i32 get_int() const override { return value_; }
    float get_real() const override { return static_cast<float>(value_); }
    wstring_c get_text() const override;
    wstring_c default_text() const override;

    const xlimits_t<i32>& limits() const { return limits_; }

private:
    i32 value_ = 0;
    xlimits_t<i32> limits_;
};

class TYPE_REAL32_c : public xclass_c<data_c, cid::attr_real32> {
public:
    explicit TYPE_REAL32_c(const desc_t& desc);

    bool reset() override { return set_real(limits_.initial); }
    void clamp() override;
    bool step(i32 count) override { return set_real(value_ + static_cast<float>(count) * limits_.step); }
    bool set_real(float value) override;
    bool set_text(std::wstring_view text) override;
    float get_real() const override { return value_; }
    wstring_c get_text() const override;
    wstring_c default_text() const override;

    const xlimits_t<float>& limits() const { return limits_; }

private:
    float value_ = 0;
    xlimits_t<float> limits_;
};

class TYPE_TSTRING_c : public xclass_c<data_c, cid::attr_tstring> {
public:
    explicit TYPE_TSTRING_c(const desc_t& desc);

    bool reset() override { return set_text(default_); }
    bool set_int(i32 value) override;
    bool set_real(float value) override;
    bool set_text(std::wstring_view text) override;
    bool get_bool() const override { return get_int() != 0; }
    i32 get_int() const override;
    float get_real() const override;
    wstring_c get_text() const override { return value_; }
    wstring_c default_text() const override { return default_; }

private:
    wstring_c value_;
    wstring_c default_;
};

/// Three reals. A single number sets all three and reads the first.
class TYPE_REAL32_3_c : public xclass_c<data_c, cid::attr_real32_3> {
public:
    TYPE_REAL32_3_c(vec3_t value, float min, float max);

    bool reset() override { return set_vec3(default_); }
    void clamp() override;
    bool set_real(float value) override { return set_vec3(vec3_t::all(value)); }
    bool set_text(std::wstring_view text) override;
    bool set_vec3(vec3_t value) override;
    float get_real() const override { return value_.x; }
    vec3_t get_vec3() const override { return value_; }
    wstring_c get_text() const override;
    wstring_c default_text() const override;

private:
    vec3_t value_;
    vec3_t default_;
    float min_, max_;
};

/// Red, green and blue in 0..1. The integer form is 0x00BBGGRR.
class TYPE_RGB32_c : public xclass_c<TYPE_REAL32_3_c, cid::attr_rgb32> {
public:
    explicit TYPE_RGB32_c(const desc_t& desc);

    bool set_int(i32 packed) override;
    i32 get_int() const override;
};

}  // namespace quillmark::qmkit::sys::dag::attr
