-- The repair items as dispatched to the mechanics, which the wage reports select, group and sum. An item here
-- goes to the one mechanic who did it: his share is the whole item, and his wage what was charged for it. The
-- items keep no hours.
create view view_qx_xlxm as
select i.xlz, i.xlg, i.xlxm, i.wxgz, i.xlf, i.ssje,
       pggs = convert(decimal(18,2), null),
       pgbl = convert(decimal(18,4), 1),
       pgje = isnull(i.ssje, 0),
       m.djzt, m.yw_code, m.yw_date, i.wg_date, m.gjwg_date, m.cp, m.cx, m.cz
from KWT_qxqp_wtd_repair_xiangmu i join KWT_qxqp_wtd_repair_main m on m.yw_code = i.yw_code
where isnull(i.xlg, '') <> '';
