"""What both numpy routes beside SOLVEK share: FAO-56's constants, the saturation
vapour pressure and the sun of a day at a latitude, over whole arrays."""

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
