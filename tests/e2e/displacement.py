"""What the result label must read for the values the window shows."""

import math
from fractions import Fraction


def label_for(d, R, H, v, f):
    """ "dS = … cm" for the inputs, computed exactly and rounded to double once."""
    exact = (Fraction(math.acos(-1)) * 8 * Fraction(d) * (Fraction(R) + Fraction(H)) * f * 100
             / (Fraction(10**8) * Fraction(v)))
    return f"dS = {float(exact):.6g} cm"


def per_hertz(d, R, H, v):
    """dS in cm for each hertz of the dial."""
    return 8 * math.pi * d * (R + H) * 100 / (1e8 * v)
