-- One unpaid document of each kind, one that is partly paid and one that is settled.

insert into KWT_qxqp_wtd_repair_main (yw_code, jsfs, djzt)
values
    ('WX0000101', '已入账已付清', '完工已结算'),
    ('WX0000102', '已付部分款', '完工已结算'),
    ('WX0000103', '挂账', '完工已结算'),
    ('WX0000104', '挂账', '完工已结算');

insert into KWT_qxqp_wtd_repair_main_bx (yw_code, lp_code, jsfs, djzt)
values ('BX0000011', 'BX0000011', '挂账', '完工已结算');

insert into KWT_qxqp_wtd_repair_main_sp (yw_code, sp_code, jsfs, djzt)
values ('SP0000007', 'SP0000007', '挂账', '完工已结算');

insert into KWT_qxqp_qipei_XS_outstore_main (yw_code, zt) values ('XS0000056', '已入账未付清');

insert into KWT_qxqp_repair_jiesuan_main
    (yw_date, kh, khcode, cp, yw_code, zt, ysje, bcfse, bcsk, by_3, bcye, by_1, rzfangshi)
values
    (dateadd(day, -21, getdate()), '李娜', 'KH0002', '京N6R218', 'WX0000101', 'jsd',
     460.00, 460.00, 450.00, 10.00, 0, '已付清', '微信'),
    (dateadd(day, -9, getdate()), '张伟', 'KH0001', '京A12345', 'WX0000102', 'jsd',
     1280.00, 1280.00, 800.00, 30.00, 450.00, '挂账', '现金'),
    (dateadd(day, -6, getdate()), '王强', 'KH0003', '京P88K06', 'BX0000011', 'bx',
     5620.00, 5620.00, 0, 0, 5620.00, '挂账', '转账'),
    (dateadd(day, -4, getdate()), '宏远汽配商行', 'LSKH0001', '', 'XS0000056', 'xsd',
     936.50, 936.50, 0, 0, 936.50, '挂账', '转账'),
    (dateadd(day, -3, getdate()), '赵敏', 'KH0004', '京Q3M752', 'SP0000007', 'sp',
     310.00, 310.00, 0, 0, 310.00, '挂账', '现金'),
    (dateadd(day, -2, getdate()), '孙立军', 'KH0005', '冀R52D19', 'WX0000103', 'jsd',
     2145.80, 2145.80, 0, 0, 2145.80, '挂账', '现金'),
    (dateadd(day, -1, getdate()), '张伟', 'KH0001', '京A12345', 'WX0000104', 'jsd',
     368.00, 368.00, 0, 0, 368.00, '挂账', '现金');

insert into KWT_qxqp_CW_YS_list (cp, cz, qc, zjys, bcfse, bcsk, bcye, qm, cz_date, czr)
values ('京A12345', '张伟', 0, 1280.00, 1618.00, 800.00, 818.00, 818.00, dateadd(day, -9, getdate()), '王芳');

-- The two payments above. Their numbers carry a fixed early date, so that today's statements follow them.
insert into KWT_qxqp_cw_ys_jsd (po_no, po_date, czr, kh_code, kh_name, kh_dz, fkfs, bcje, bz, by_5, shr, sh_date)
values
    ('A200101020001', dateadd(day, -21, getdate()), '02', 'KH0002', '李娜', '海淀区学院路30号', '微信',
     450.00, '常规保养', 1, '刘洋', dateadd(day, -21, getdate())),
    ('A200101020002', dateadd(day, -9, getdate()), '02', 'KH0001', '张伟', '朝阳区望京西路18号', '现金',
     800.00, '余款月底结清', 1, '刘洋', dateadd(day, -9, getdate()));

insert into KWT_qxqp_repair_ysjsd_detail
    (po_no, yw_code, yw_date, kh_code, kh_name, cp, zje, ysje, by_3, bcye, bcsk, yhje, rzfangshi, zt, bz)
select head.po_no, ledger.yw_code, ledger.yw_date, ledger.khcode, ledger.kh, ledger.cp, ledger.ysje, 0, 0,
       ledger.ysje, ledger.bcsk, ledger.by_3, ledger.rzfangshi, ledger.zt, head.bz
from KWT_qxqp_cw_ys_jsd head
inner join KWT_qxqp_repair_jiesuan_main ledger on ledger.khcode = head.kh_code and ledger.bcsk = head.bcje;
