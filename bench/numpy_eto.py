"""What both numpy routes beside SOLVEK share: FAO-56 Penman-Monteith and Hargreaves, their
constants and the sun of a day at a latitude, over whole arrays."""

import numpy as np

SOLAR_CONSTANT = 0.0820  # MJ/(m2 min)
STEFAN_BOLTZMANN = 4.903e-9  # MJ/(K4 m2 day)
LATENT_HEAT = 2.45  # MJ/kg


def saturation_vapour_pressure(t):
    return 0.6108 * np.exp(17.27 * t / (t + 237.3))


def sun(day_of_year, latitude):
    """Ra (MJ/m2/day) and the day length N (h)."""
    phi = np.radians(latitude)
    angle = 2 * np.pi / 365 * day_of_year
    inverse_distance = 1 + 0.033 * np.cos(angle)
    declination = 0.409 * np.sin(angle - 1.39)
    omega = np.arccos(np.clip(-np.tan(phi) * np.tan(declination), -1, 1))
    ra = (24 * 60 / np.pi * SOLAR_CONSTANT * inverse_distance *
          (omega * np.sin(phi) * np.sin(declination) +
           np.cos(phi) * np.cos(declination) * np.sin(omega)))
    return ra, 24 / np.pi * omega


def fao56(tmax, tmin, rhmax, rhmin, u2, elevation, ra, rs=None, cloud=None):
    """FAO-56 ETo (mm/day), wind u2 at 2 m; from rs (MJ/m2/day) when given, else n/N estimated
    from the cloud cover (% of sky) as SOLVEK estimates it."""
    t = (tmax + tmin) / 2
    delta = 4098 * saturation_vapour_pressure(t) / (t + 237.3) ** 2
    es_max, es_min = saturation_vapour_pressure(tmax), saturation_vapour_pressure(tmin)
    es = (es_max + es_min) / 2
    ea = (es_min * rhmax / 100 + es_max * rhmin / 100) / 2
    pressure = 101.3 * ((293 - 0.0065 * elevation) / 293) ** 5.26
    gamma = 0.665e-3 * pressure
    rso = (0.75 + 2e-5 * elevation) * ra
    if rs is not None:
        with np.errstate(divide="ignore", invalid="ignore"):
            relative = np.where(rso > 0, np.minimum(rs / rso, 1), 0.25 / 0.75)
    else:
        sunshine = (0.923449 - cloud * 0.004805) - cloud * cloud * 0.000042
        factor = 0.25 + 0.5 * sunshine
        rs = factor * ra
        relative = np.minimum(factor / (0.75 + 2e-5 * elevation), 1)
    kelvin4 = ((tmax + 273.16) ** 4 + (tmin + 273.16) ** 4) / 2
    rnl = STEFAN_BOLTZMANN * kelvin4 * (0.34 - 0.14 * np.sqrt(ea)) * (1.35 * relative - 0.35)
    rn = (1 - 0.23) * rs - rnl
    return ((0.408 * delta * rn + gamma * 900 / (t + 273) * u2 * (es - ea)) /
            (delta + gamma * (1 + 0.34 * u2)))


def hargreaves(tmax, tmin, ra):
    return 0.0023 * (ra / LATENT_HEAT) * ((tmax + tmin) / 2 + 17.8) * np.sqrt(tmax - tmin)
