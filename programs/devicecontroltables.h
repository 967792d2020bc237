#pragma once

#include "controltables.h"

#include <optional>

// The control tables straight from the device: a table handed in during this run is the
// current one, otherwise the copy the device read at connect.
class DeviceControlTables : public IControlTables
{
public:
    _ir_data all_get_ir_data() override;
    _rs232_data all_get_rs232_data() override;
    void all_input_ir_data(const _ir_data& table) override;
    void all_input_rs232_data(const _rs232_data& table) override;

private:
    std::optional<_ir_data> infrared;
    std::optional<_rs232_data> rs232;
};
